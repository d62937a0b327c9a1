// The command line of playroom, for the desktop window and the headless runner alike. Parsing is
// a plain function from arguments to options or an error text, so nothing has to run to check it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform {

struct Screenshot {
    std::string file;
    double seconds = 0;  // game time
};

struct Options {
    // both front-ends
    bool headless = false;
    int scene = 0;
    std::string dataDir;  // empty: the user's data folder
    std::optional<uint64_t> seed;
    bool trace = false;
    bool printPrefs = false;
    std::string lang;  // empty: the system's locale

    // the desktop window
    bool fullscreen = false;
    int windowWidth = 1280, windowHeight = 720;

    // the headless runner
    double seconds = 60;
    double fps = 60;
    int width = 1920, height = 1080;
    std::string inputFile;
    bool autoplay = false;
    double autoplayMistakes = 0;
    double mashSeconds = 0;  // 0: no masher
    std::vector<Screenshot> screenshots;
    bool dumpScene = false;
    std::string recordAudio;  // a WAV file of everything the mixer played; empty: none
    std::optional<double> clock;  // the device clock at the start, seconds since 1970 (UTC); none: the system's

    bool help = false;
};

// The highest scene index the game has: 0 is the menu, 1 to 15 the mini-games.
inline constexpr int kLastScene = 15;

struct ParseResult {
    std::optional<Options> options;
    std::string error;  // set when options is empty: names the option and what is wrong with it
};

// args excludes the program name.
ParseResult ParseOptions(const std::vector<std::string>& args);

// The text printed by --help.
std::string Usage();

// Number parsing shared with the input script: the whole text must be a finite decimal number.
std::optional<double> ParseNumber(const std::string& text);
// WIDTHxHEIGHT in pixels, as --size takes it; "" or what is wrong with it.
std::string ParseScreenSize(const std::string& text, int& width, int& height);
// A word of an option or an input line as a message may show it: bytes that are not plain
// printable text become \xNN (so no terminal control sequence passes), a long word is cut short.
std::string Shown(const std::string& word);

}  // namespace platform
