// The words of the grown-ups' screens, in the reader's language. Each language is one plain text
// file under assets/words/ (key = text, "\n" for a line break, '#' for a comment), built into
// the game. The child's screens have no words at all.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace content {

struct WordsFile {
    const char* lang;  // "en", "de", ..., "zh-Hans", "ja"
    const char* text;
};
// Every words file, as built into the game.
const std::vector<WordsFile>& BuiltInWords();

// The languages the game speaks, English first.
std::vector<std::string> Languages();

// key -> text of one words file. Lines that are not "key = text" are skipped.
std::map<std::string, std::string> ParseWords(std::string_view text);

// The language for a reader who prefers `wanted`, best first: system locales ("de_DE.UTF-8",
// "pt_BR", "C") or browser tags ("fr-CA", "zh-Hans-CN", "zh-CN"). English when none fits.
std::string PickLanguage(const std::vector<std::string>& wanted);

// The reader's languages from the desktop's environment: LANGUAGE, then LC_ALL, LC_MESSAGES, LANG.
std::vector<std::string> DesktopLanguages();

// The language the screens are built in; English until a front-end picks one.
const std::string& CurrentLanguage();
void SetLanguage(const std::string& lang);  // one of Languages(); anything else means English

// The text of `key` in the current language (English where the language lacks it).
const std::string& Word(std::string_view key);

}  // namespace content
