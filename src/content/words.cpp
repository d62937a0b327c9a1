/*
 * Turns the built-in key=value texts into word tables, one per language, and looks words up in the
 * current language with English as the fallback. The tables are parsed together on first use and
 * kept in one shared book, which also holds the current language. At start-up the wishes from
 * DesktopLanguages can go through PickLanguage, and its answer to SetLanguage; until that is
 * called, words come out in English.
 */
#include "content/words.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace content {

namespace {

std::string Trim(std::string_view s) {
    size_t a = s.find_first_not_of(" \t\r");
    if (a == std::string_view::npos) return {};
    size_t b = s.find_last_not_of(" \t\r");
    return std::string(s.substr(a, b - a + 1));
}

// Language code to key to text. `current` is "en" or a key of byLang, which SetLanguage upholds.
struct Book {
    std::map<std::string, std::map<std::string, std::string>> byLang;
    std::string current = "en";
};

Book& TheBook() {
    // Built once, on the first call. The maps don't change afterwards, so the references Word
    // hands out stay valid.
    static Book book = [] {
        Book b;
        for (const WordsFile& f : BuiltInWords()) b.byLang[f.lang] = ParseWords(f.text);
        return b;
    }();
    return book;
}

std::string Lower(std::string s) {
    // tolower is undefined for negative values, which a plain char can hold in UTF-8 text, hence
    // the cast.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// One wish to a language of ours, or empty.
std::string Match(std::string wish) {
    wish = wish.substr(0, wish.find_first_of(".@"));  // de_DE.UTF-8@euro
    std::replace(wish.begin(), wish.end(), '_', '-');
    std::string w = Lower(wish);
    // "C.UTF-8" has been cut to "c" by now, so it counts as no wish too.
    if (w.empty() || w == "c" || w == "posix") return {};
    std::string primary = w.substr(0, w.find('-'));
    if (primary == "zh") {
        // Simplified Chinese is what mainland China and Singapore read; Taiwan, Hong Kong and
        // Macau read the traditional script, which we do not have.
        bool traditional = w.find("hant") != std::string::npos || w.find("-tw") != std::string::npos ||
                           w.find("-hk") != std::string::npos || w.find("-mo") != std::string::npos;
        bool simplified = w.find("hans") != std::string::npos;
        // An explicit script beats the region: "zh-Hans-HK" gives zh-Hans, while "zh_TW" gives
        // nothing and the next wish is tried.
        return traditional && !simplified ? std::string() : "zh-Hans";
    }
    for (const std::string& lang : Languages())
        if (lang == primary) return lang;
    return {};
}

}  // namespace

std::vector<std::string> Languages() {
    std::vector<std::string> out{"en"};
    for (const WordsFile& f : BuiltInWords())
        if (std::string(f.lang) != "en") out.push_back(f.lang);
    return out;
}

std::map<std::string, std::string> ParseWords(std::string_view text) {
    std::map<std::string, std::string> out;
    // A byte order mark left in place would become part of the first key.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    size_t pos = 0;
    while (pos <= text.size()) {
        size_t nl = text.find('\n', pos);
        std::string_view line = text.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos);
        // Going one past the end stops the loop after a last line that has no newline.
        pos = nl == std::string_view::npos ? text.size() + 1 : nl + 1;
        std::string t = Trim(line);
        if (t.empty() || t[0] == '#') continue;
        // Only the first '=' splits, so "a = b=c" gives key "a" and value "b=c".
        size_t eq = t.find('=');
        if (eq == std::string::npos) continue;
        std::string key = Trim(std::string_view(t).substr(0, eq));
        std::string raw = Trim(std::string_view(t).substr(eq + 1));
        std::string value;
        for (size_t i = 0; i < raw.size(); ++i) {
            if (raw[i] == '\\' && i + 1 < raw.size() && raw[i + 1] == 'n') {
                value += '\n';
                ++i;
            } else {
                value += raw[i];
            }
        }
        // A repeated key keeps its last value.
        if (!key.empty()) out[key] = value;
    }
    return out;
}

std::string PickLanguage(const std::vector<std::string>& wanted) {
    for (const std::string& w : wanted)
        if (std::string lang = Match(w); !lang.empty()) return lang;
    return "en";
}

std::vector<std::string> DesktopLanguages() {
    std::vector<std::string> out;
    // LANGUAGE is a list ("de:en") and counts only when a locale is set at all, as gettext has it.
    const char* all = std::getenv("LC_ALL");
    const char* messages = std::getenv("LC_MESSAGES");
    const char* lang = std::getenv("LANG");
    const char* locale = all && *all ? all : messages && *messages ? messages : lang;
    // With LANGUAGE "de:en" and LANG "fr_FR.UTF-8" the wishes are de, en, fr_FR.UTF-8, in that
    // order.
    if (const char* list = std::getenv("LANGUAGE"); list && *list && locale && *locale && Lower(locale) != "c") {
        std::string_view l(list);
        size_t pos = 0;
        while (pos <= l.size()) {
            size_t c = l.find(':', pos);
            out.emplace_back(l.substr(pos, c == std::string_view::npos ? std::string_view::npos : c - pos));
            pos = c == std::string_view::npos ? l.size() + 1 : c + 1;
        }
    }
    if (locale && *locale) out.emplace_back(locale);
    return out;
}

const std::string& CurrentLanguage() { return TheBook().current; }

void SetLanguage(const std::string& lang) {
    Book& b = TheBook();
    b.current = b.byLang.count(lang) ? lang : "en";
}

// A key found in neither table gives an empty string, and a key present with an empty value counts
// as found.
const std::string& Word(std::string_view key) {
    Book& b = TheBook();
    std::string k(key);
    for (const std::string& lang : {b.current, std::string("en")}) {
        auto l = b.byLang.find(lang);
        if (l == b.byLang.end()) continue;
        auto it = l->second.find(k);
        if (it != l->second.end()) return it->second;
    }
    static const std::string none;
    return none;
}

}  // namespace content
