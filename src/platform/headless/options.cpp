/*
 * Turns the words of the command line into an Options, or into one error text for the first thing
 * that is wrong. A table describes each option: its name, whether it takes a value, in which mode
 * it works, and a function that checks the value and stores it. ParseOptions() looks each word up
 * there and applies it at once, then makes the checks that depend on several options, since these
 * may come in any order. The small readers for numbers and sizes hand back an error text without
 * the option's name, which ParseOptions() puts in front.
 */
#include "platform/headless/options.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <set>

#include "platform/headless/run_clock.h"

namespace platform {

namespace {

std::string Quote(const std::string& s);

constexpr double kMaxSeconds = 24 * 60 * 60;  // a day of game time is more than any run needs
constexpr int kMaxPixels = 8192;

// The mode an option belongs to. It is compared with --headless only after all words are read.
enum class Where { Both, Desktop, Headless };

struct Spec {
    const char* name;
    bool takesValue;
    Where where;
    // Applies the value; returns an error text (without the option's name) or "".
    std::function<std::string(Options&, const std::string&)> apply;
};

// Goes through Shown(), so a control character in a mistyped word can't disturb the terminal and a
// very long word is cut.
std::string Quote(const std::string& s) {
    std::string out = "'";
    out += platform::Shown(s);
    out += '\'';
    return out;
}

// Judges the value, not the spelling: "2.0" gives 2 and "1e3" gives 1000, while "2.5" gives
// nothing. Up to 1e15 a double holds every whole number exactly, and the cast to int64_t can't
// overflow.
std::optional<int64_t> ParseInteger(const std::string& text) {
    auto n = ParseNumber(text);
    if (!n || *n != std::floor(*n) || std::fabs(*n) > 1e15) return std::nullopt;
    return static_cast<int64_t>(*n);
}

// A number within [lo, hi]; `what` names the kind of value in the message.
std::string ReadNumber(const std::string& v, double lo, double hi, bool loOpen, double& out, const char* what) {
    auto n = ParseNumber(v);
    if (!n) return Quote(v) + " is not a number";
    // With loOpen the lower bound itself is refused: --seconds 0 fails, while --fps 1 passes
    // because its bound is closed.
    if (*n < lo || (loOpen && *n == lo) || *n > hi) {
        char buf[160];
        // The value can go in unquoted: ParseNumber() has let through at most 64 characters, all
        // of them digits, signs, points or e, so the message also fits the buffer.
        std::snprintf(buf, sizeof buf, "%s must be %s %g and at most %g (got %s)", what, loOpen ? "above" : "at least",
                      lo, hi, v.c_str());
        return buf;
    }
    // Written only on success, so after an error the option keeps the value it had.
    out = *n;
    return "";
}

std::string ReadSize(const std::string& v, int& w, int& h) {
    // Splits at the first x. In "1x2x3" the second part is "2x3", which is no integer, so the
    // whole is refused; a capital X is not found at all.
    size_t x = v.find('x');
    if (x == std::string::npos) return Quote(v) + " is not a size: write WIDTHxHEIGHT, e.g. 1920x1080";
    auto a = ParseInteger(v.substr(0, x)), b = ParseInteger(v.substr(x + 1));
    if (!a || !b) return Quote(v) + " is not a size: write WIDTHxHEIGHT, e.g. 1920x1080";
    // Checked while still 64 bits wide, so the casts below can't cut anything off. Both sides are
    // stored together or not at all.
    if (*a < 1 || *b < 1 || *a > kMaxPixels || *b > kMaxPixels)
        return "width and height must be 1 to " + std::to_string(kMaxPixels) + " pixels (got " + v + ")";
    w = static_cast<int>(*a);
    h = static_cast<int>(*b);
    return "";
}

// Built on the first call and kept until the program ends, so pointers to its entries stay valid.
// A new option needs an entry here and a line in Usage().
const std::vector<Spec>& Specs() {
    static const std::vector<Spec> specs = {
        {"--headless", false, Where::Both, [](Options& o, const std::string&) { o.headless = true; return std::string(); }},
        {"--scene", true, Where::Both,
         [](Options& o, const std::string& v) {
             auto n = ParseInteger(v);
             if (!n) return Quote(v) + " is not a scene number";
             // The range is checked before the cast, so a huge number is reported instead of
             // wrapping into a valid scene.
             if (*n < 0 || *n > kLastScene)
                 return "there is no scene " + v + ": scenes are 0 (the menu) to " + std::to_string(kLastScene);
             o.scene = static_cast<int>(*n);
             return std::string();
         }},
        {"--data-dir", true, Where::Both,
         [](Options& o, const std::string& v) {
             if (v.empty()) return std::string("needs a folder");
             o.dataDir = v;
             return std::string();
         }},
        {"--seed", true, Where::Both,
         [](Options& o, const std::string& v) {
             // strtoull would skip leading blanks and accept a minus sign, turning -1 into the
             // largest value, so only digits may reach it. The largest 64-bit number,
             // 18446744073709551615, has 20 digits.
             if (v.empty() || v.size() > 20 || v.find_first_not_of("0123456789") != std::string::npos)
                 return Quote(v) + " is not a whole number of 0 or more";
             // strtoull sets errno on overflow but never clears it, so an old ERANGE would look
             // like a failure of this call. Twenty nines pass the length check and are caught
             // here.
             errno = 0;
             unsigned long long n = std::strtoull(v.c_str(), nullptr, 10);
             if (errno == ERANGE) return Quote(v) + " is too large for a seed";
             o.seed = static_cast<uint64_t>(n);
             return std::string();
         }},
        {"--trace", false, Where::Both, [](Options& o, const std::string&) { o.trace = true; return std::string(); }},
        {"--lang", true, Where::Both,
         [](Options& o, const std::string& v) {
             // Letters, digits and the few signs found in locale names; blanks and slashes are
             // refused.
             if (v.empty() || v.size() > 35 || v.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-_.@") != std::string::npos)
                 return Quote(v) + " is not a language such as de, pt_BR or zh-Hans";
             o.lang = v;
             return std::string();
         }},
        {"--print-prefs", false, Where::Both,
         [](Options& o, const std::string&) { o.printPrefs = true; return std::string(); }},
        {"--help", false, Where::Both, [](Options& o, const std::string&) { o.help = true; return std::string(); }},
        {"--fullscreen", false, Where::Desktop,
         [](Options& o, const std::string&) { o.fullscreen = true; return std::string(); }},
        {"--window", true, Where::Desktop,
         [](Options& o, const std::string& v) { return ReadSize(v, o.windowWidth, o.windowHeight); }},
        {"--seconds", true, Where::Headless,
         [](Options& o, const std::string& v) { return ReadNumber(v, 0, kMaxSeconds, true, o.seconds, "seconds"); }},
        {"--fps", true, Where::Headless,
         [](Options& o, const std::string& v) { return ReadNumber(v, 1, 1000, false, o.fps, "frames per second"); }},
        {"--size", true, Where::Headless, [](Options& o, const std::string& v) { return ReadSize(v, o.width, o.height); }},
        {"--input", true, Where::Headless,
         [](Options& o, const std::string& v) {
             if (v.empty()) return std::string("needs a file");
             o.inputFile = v;
             return std::string();
         }},
        {"--autoplay", false, Where::Both,
         [](Options& o, const std::string&) { o.autoplay = true; return std::string(); }},
        {"--autoplay-mistakes", true, Where::Both,
         [](Options& o, const std::string& v) {
             return ReadNumber(v, 0, 1, false, o.autoplayMistakes, "the share of mistakes");
         }},
        {"--mash", true, Where::Headless,
         [](Options& o, const std::string& v) { return ReadNumber(v, 0, kMaxSeconds, true, o.mashSeconds, "seconds"); }},
        {"--screenshot", true, Where::Headless,
         [](Options& o, const std::string& v) {
             size_t at = v.rfind('@');
             if (at == std::string::npos)
                 return Quote(v) + " has no time: write FILE@SECONDS, e.g. menu.png@2.5";
             Screenshot s;
             s.file = v.substr(0, at);
             if (s.file.empty()) return Quote(v) + " has no file name: write FILE@SECONDS";
             // The bound is closed, so a picture at time 0 is allowed. The screenshot joins the
             // list only once its time has been read.
             std::string err = ReadNumber(v.substr(at + 1), 0, kMaxSeconds, false, s.seconds, "the time");
             if (!err.empty()) return err;
             o.screenshots.push_back(s);
             return std::string();
         }},
        {"--dump-scene", false, Where::Headless,
         [](Options& o, const std::string&) { o.dumpScene = true; return std::string(); }},
        {"--clock", true, Where::Headless,
         [](Options& o, const std::string& v) {
             // An empty result means the text could not be read; the run never starts with it,
             // because the error ends the parsing.
             o.clock = ParseClockTime(v);
             if (!o.clock)
                 return Quote(v) + " is not a time: write seconds since 1970 (UTC), or a UTC date such as 2039-01-19 "
                                   "or 2039-01-19T03:14:08, in the years 1 to 9999";
             return std::string();
         }},
        {"--record-audio", true, Where::Headless,
         [](Options& o, const std::string& v) {
             if (v.empty()) return std::string("needs a file name, e.g. play.wav");
             o.recordAudio = v;
             return std::string();
         }},
    };
    return specs;
}

// An error is a result without Options; a success has Options and an empty text.
ParseResult Fail(std::string text) { return ParseResult{std::nullopt, std::move(text)}; }

}  // namespace

// Makes a word printable on one line: bytes outside plain ASCII become escapes, so a UTF-8 é
// appears as \xc3\xa9.
std::string Shown(const std::string& word) {
    constexpr size_t kLongest = 60;
    std::string out;
    for (size_t i = 0; i < word.size(); ++i) {
        // Tested before each byte is added, on the length of the output. Sixty plain characters
        // pass whole, a sixty-first is replaced by dots, and an escape begun at 59 may run to 63.
        if (out.size() >= kLongest) {
            out += "...";
            break;
        }
        // char may be signed; without the cast a byte such as 0xc3 would be negative and print as
        // ffffffc3.
        unsigned char c = static_cast<unsigned char>(word[i]);
        if (c >= 0x20 && c < 0x7f) {
            out += static_cast<char>(c);
        } else {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02x", c);
            out += buf;
        }
    }
    return out;
}

// Gives callers outside this unnamed namespace the same rules and messages as --size and --window.
std::string ParseScreenSize(const std::string& text, int& width, int& height) { return ReadSize(text, width, height); }

std::optional<double> ParseNumber(const std::string& text) {
    if (text.empty() || text.size() > 64) return std::nullopt;
    // Only plain decimals: no hex, no "inf" or "nan", no leading blanks.
    if (text.find_first_not_of("0123456789.eE+-") != std::string::npos) return std::nullopt;
    // Cleared first because strtod only ever sets it.
    errno = 0;
    char* end = nullptr;
    double v = std::strtod(text.c_str(), &end);
    // The whole text must be used up: "1.5.2" stops at the second point and "5-3" at the minus.
    // ERANGE refuses values too large for a double, such as 1e999.
    if (errno == ERANGE || end != text.c_str() + text.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

// Works in two passes: the loop reads and stores the options one by one, and the checks after it
// compare them with each other.
ParseResult ParseOptions(const std::vector<std::string>& args) {
    Options o;
    std::set<std::string> seen;
    std::vector<std::pair<std::string, Where>> given;
    for (size_t i = 0; i < args.size(); ++i) {
        std::string arg = args[i];
        // Renamed before the lookup, so -h needs no table entry, and -h together with --help
        // counts as given twice.
        if (arg == "-h") arg = "--help";
        std::string value;
        bool inlineValue = false;
        // Splits at the first equals sign: "--input=a=b.txt" has the value "a=b.txt". Only words
        // starting with two dashes are split.
        if (size_t eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = arg.substr(eq + 1);
            arg = arg.substr(0, eq);
            inlineValue = true;
        }
        const Spec* spec = nullptr;
        for (auto& s : Specs())
            if (arg == s.name) spec = &s;
        if (!spec) {
            if (arg.rfind("-", 0) == 0) return Fail("unknown option " + Quote(arg) + " (see --help)");
            return Fail("unexpected argument " + Quote(arg) + " (see --help)");
        }
        if (spec->takesValue && !inlineValue) {
            if (i + 1 >= args.size()) return Fail(arg + ": needs a value");
            // The next word is taken as it stands and skipped by the loop, even if it starts with
            // a dash; this lets "--clock -5" name a time before 1970.
            value = args[++i];
        } else if (!spec->takesValue && inlineValue) {
            return Fail(arg + ": takes no value");
        }
        // insert() reports false for a name already in the set. Screenshots are exempt because
        // each one adds to a list instead of replacing a value.
        if (arg != "--screenshot" && !seen.insert(arg).second) return Fail(arg + ": given twice");
        // Only noted for now: --headless may still follow, as in "--fps 30 --headless".
        given.emplace_back(arg, spec->where);
        if (std::string err = spec->apply(o, value); !err.empty()) return Fail(arg + ": " + err);
    }
    // Help skips the checks below, so "--help --fps 30" works without --headless. An unknown
    // option or a bad value has already failed in the loop.
    if (o.help) return ParseResult{o, ""};
    for (auto& [name, where] : given) {
        if (where == Where::Headless && !o.headless) return Fail(name + ": works only with --headless");
        if (where == Where::Desktop && o.headless) return Fail(name + ": works only in the window, not with --headless");
    }
    if (seen.count("--autoplay-mistakes") && !o.autoplay) return Fail("--autoplay-mistakes: works only with --autoplay");
    // Has to wait until here because --seconds may come after --screenshot. A picture due exactly
    // at the end passes: 60 is not above 60.
    for (auto& s : o.screenshots) {
        if (s.seconds > o.seconds) {
            char buf[64];
            std::snprintf(buf, sizeof buf, "%g", o.seconds);
            return Fail("--screenshot " + s.file + ": the run ends at " + buf + " s, before the picture is due");
        }
    }
    return ParseResult{o, ""};
}

// Plain text, not built from the table: names, limits and defaults have to be changed here by hand
// when they change elsewhere.
std::string Usage() {
    return R"(usage: playroom [options]          play in a window
       playroom --headless [options]  run without window or sound (tests, demos, bug reports)

  --scene N               start at scene N (0 the menu, 1 to 15 the mini-games; default 0)
  --data-dir DIR          where the settings are kept (default: $XDG_DATA_HOME/playroom)
  --seed N                seed of the random numbers (default: from the clock)
  --trace                 also print engine events: trace: scene N, sound NAME, playlist NAME, open ADDRESS, win T
  --print-prefs           print the stored settings (KEY TAB TYPE TAB VALUE) and exit
  --autoplay              a built-in player that knows every answer, touching only the screen
  --autoplay-mistakes P   share of wrong moves of that player, 0 to 1
  --lang L                the grown-ups' screens in language L (default: from the system's locale)

window:
  --fullscreen            fill the screen
  --window WxH            window size (default 1280x720)

headless:
  --seconds S             stop after S seconds of game time (default 60)
  --fps F                 frames per second of game time (default 60)
  --size WxH              screen size in pixels (default 1920x1080)
  --input FILE            scripted touches, one per line, T the game time in seconds:
                            "T tap PATH", "T drag PATH PATH [SECONDS]", "T touch PHASE X Y",
                            "T hold X Y SECONDS" or "T hold PATH SECONDS" (a finger pressed
                            there and held still; works together with --autoplay),
                            "T resize WxH" (the screen turns), "T clock WHEN" (the device's
                            clock is set to WHEN, as --clock takes it); a PATH whose centre is
                            off the screen stops the run
  --mash SECONDS          random fingers all over the screen for the first SECONDS
  --screenshot FILE@S     a PNG of the screen at game time S (repeatable)
  --dump-scene            at the end, print the object tree
  --record-audio FILE     write the mixer's output to FILE as a WAV (16-bit stereo, the mixer's rate)
  --clock WHEN            the device's clock at the start, then moving with game time: seconds since
                            1970 (UTC; negative before), or a UTC date, 2039-01-19 or
                            2039-01-19T03:14:08 (default: the system's clock)
)";
}

}  // namespace platform
