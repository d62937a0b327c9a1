/*
 * Turns the text of settings.txt into a Settings value and holds the one in force for the rest of
 * the program. LoadSettings opens and measures the file, ParseSettings walks it line by line, and
 * small checkers decide whether a value may replace what is already held. A refused line is logged
 * and skipped, so one bad entry does not cost the others. LoadSettings only returns its result:
 * CurrentSettings shows defaults until SetCurrentSettings is called.
 */
#include "content/settings.h"

#include <cctype>
#include <cerrno>
#include <charconv>
#include <map>
#include <sstream>
#include <string_view>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/PlayLimit.h"

namespace content {

namespace {

// Built on the first call and kept for the whole run. SetCurrentSettings assigns into this same
// object, so references handed out earlier stay valid and see the new values.
Settings& Current() {
    static Settings s;
    return s;
}

std::string Trim(const std::string& s) {
    const char* ws = " \t\r\n";
    size_t a = s.find_first_not_of(ws);
    // A blank string has no first character to keep, and substr would throw on npos.
    if (a == std::string::npos) return {};
    size_t b = s.find_last_not_of(ws);
    return s.substr(a, b - a + 1);
}

// A host name with an optional port: "example.org", "localhost:8080".
bool IsHost(const std::string& h) {
    // Only the first colon splits, so in "a:80:90" the port becomes "80:90" and fails the digit
    // test. Without a colon, substr takes the whole string as the name.
    size_t colon = h.find(':');
    std::string name = h.substr(0, colon);
    if (name.empty() || !std::isalnum(static_cast<unsigned char>(name.front()))) return false;
    for (unsigned char c : name)
        if (!std::isalnum(c) && c != '.' && c != '-') return false;
    if (colon == std::string::npos) return true;
    std::string port = h.substr(colon + 1);
    if (port.empty() || port.size() > 5) return false;
    for (unsigned char c : port)
        if (!std::isdigit(c)) return false;
    return true;
}

// An http or https address with a host and the given path at its end, and nothing in it that
// could turn into a second argument, a command or a different address on the way to the browser.
bool IsPageAddress(const std::string& v, const std::string& path) {
    std::string rest;
    if (v.rfind("https://", 0) == 0)
        rest = v.substr(8);
    else if (v.rfind("http://", 0) == 0)
        rest = v.substr(7);
    else
        return false;
    if (v.size() > 512) return false;
    // Only the characters of a plain address: no spaces, quotes, shell or query characters.
    for (unsigned char c : v) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                  std::string_view("-._~/:%").find(static_cast<char>(c)) != std::string_view::npos;
        if (!ok) return false;
    }
    size_t slash = rest.find('/');
    if (slash == std::string::npos) return false;  // no path
    if (!IsHost(rest.substr(0, slash))) return false;
    std::string p = rest.substr(slash);
    // Refused anywhere in the path, so that the ending checked below cannot be reached by stepping
    // up through folders.
    if (p.find("..") != std::string::npos) return false;
    // The length test comes first because the subtraction is unsigned and would wrap. For "/a/tou"
    // and "/tou" the comparison starts at 6 - 4 = 2 and matches. An empty `path` matches any
    // ending.
    return p.size() >= path.size() && p.compare(p.size() - path.size(), path.size(), path) == 0;
}

// The store's web page: an https page address, perhaps with a plain query ("?id=org.example").
bool IsStoreWebAddress(const std::string& v) {
    // Tested here because IsPageAddress would also let http through.
    if (v.rfind("https://", 0) != 0) return false;
    size_t q = v.find('?');
    // The part before the query still needs a slash after its host, though any path will do. A
    // second question mark falls into the query and is refused there.
    if (!IsPageAddress(v.substr(0, q), "")) return false;
    if (q == std::string::npos) return true;
    for (unsigned char c : v.substr(q + 1)) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                  std::string_view("-._~=&%").find(static_cast<char>(c)) != std::string_view::npos;
        if (!ok) return false;
    }
    return true;
}

bool IsStoreId(const std::string& v) {
    if (v.empty() || v.size() > 150) return false;
    for (unsigned char c : v) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_';
        if (!ok) return false;
    }
    return true;
}

// Writes `out` only on success, so a caller may pass a live setting and keep its old value on
// failure. The whole string must be the number: "12abc" stops early and fails, as do an empty
// value, a leading plus and a number too big for int.
bool ReadInt(const std::string& v, int lo, int hi, int& out) {
    int n = 0;
    auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
    if (ec != std::errc{} || end != v.data() + v.size() || n < lo || n > hi) return false;
    out = n;
    return true;
}

}  // namespace

// The limit is tested before each character or escape, so the result can pass maxBytes by up to
// three bytes, plus the closing dots. A backslash is escaped too, which keeps a typed "\x0A"
// distinct from a real line feed.
std::string PrintableForLog(std::string_view text, size_t maxBytes) {
    std::string out;
    auto hex = [&out](unsigned char c) {
        const char* digits = "0123456789ABCDEF";
        out += "\\x";
        out += digits[c >> 4];
        out += digits[c & 15];
    };
    size_t i = 0;
    while (i < text.size() && out.size() < maxBytes) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            if (c < 0x20 || c == 0x7F || c == '\\')
                hex(c);
            else
                out += static_cast<char>(c);
            ++i;
            continue;
        }
        // A whole, shortest-form UTF-8 sequence of a printable character is kept as it is.
        size_t len = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC2 ? 2 : 0;
        bool ok = len > 0 && c <= 0xF4 && i + len <= text.size();
        // Keeps the payload bits of the lead byte; each following byte adds six. For E2 82 AC: E2
        // & 0F = 2, then 82 hex, then 20AC hex.
        uint32_t cp = ok ? (c & (0x7F >> len)) : 0;
        for (size_t k = 1; ok && k < len; ++k) {
            unsigned char n = static_cast<unsigned char>(text[i + k]);
            ok = (n & 0xC0) == 0x80;
            cp = (cp << 6) | (n & 0x3F);
        }
        // Drops longer-than-needed encodings and surrogate halves. Two-byte ones need no test
        // here, since lead bytes C0 and C1 already got length 0.
        ok = ok && !(len == 3 && cp < 0x800) && !(len == 4 && (cp < 0x10000 || cp > 0x10FFFF)) &&
             !(cp >= 0xD800 && cp <= 0xDFFF) && !(cp >= 0x80 && cp <= 0x9F);  // C1 controls: terminal escapes
        if (ok) {
            out.append(text.substr(i, len));
            i += len;
        } else {
            // Only one byte is consumed, so a good character right after a broken lead byte is
            // still recognised.
            hex(c);
            ++i;
        }
    }
    if (i < text.size()) out += "...";
    return out;
}

// Starts from the defaults and overwrites them one accepted line at a time, so the last valid line
// for a key wins.
Settings ParseSettings(const std::string& text, engine::LogSink& log) {
    Settings s;
    if (text.size() > kMaxSettingsBytes) {
        log.Error("settings.txt is larger than " + std::to_string(kMaxSettingsBytes / 1024) +
                  " KB; keeping the defaults");
        return s;
    }
    std::string_view body(text);
    // Trim does not remove the mark, so it would stick to the first key and make it unknown.
    if (body.substr(0, 3) == "\xEF\xBB\xBF") body.remove_prefix(3);  // a byte-order mark some editors write
    std::istringstream in{std::string(body)};
    std::string raw;
    int lineNo = 0;
    std::map<std::string, int> setOnLine;  // the line whose value a setting holds
    std::string key;
    auto bad = [&](const std::string& what) {
        auto earlier = setOnLine.find(key);
        log.Error("settings.txt line " + std::to_string(lineNo) + ": " + what +
                  (earlier == setOnLine.end() ? "; keeping the default"
                                              : "; keeping the value of line " + std::to_string(earlier->second)));
    };
    auto took = [&] { setOnLine[key] = lineNo; };
    while (std::getline(in, raw)) {
        ++lineNo;
        std::string line = Trim(raw);
        // Cleared so that a line without an equals sign is not reported under the previous line's
        // key.
        key.clear();
        // A # counts only at the start of a line; after a value it is part of that value.
        if (line.empty() || line[0] == '#') continue;
        // Splits at the first equals sign, so a store address keeps those in its query.
        size_t eq = line.find('=');
        if (eq == std::string::npos) {
            bad("expected key = value");
            continue;
        }
        key = Trim(line.substr(0, eq));
        std::string value = Trim(line.substr(eq + 1));
        if (key == "privacy_policy_url") {
            if (IsPageAddress(value, "/privacy-policy")) {
                s.privacyPolicyUrl = value;
                took();
            } else {
                bad("privacy_policy_url must be an http(s) address ending in /privacy-policy");
            }
        } else if (key == "terms_of_use_url") {
            if (IsPageAddress(value, "/tou")) {
                s.termsOfUseUrl = value;
                took();
            } else {
                bad("terms_of_use_url must be an http(s) address ending in /tou");
            }
        } else if (key == "store_id") {
            if (IsStoreId(value)) {
                s.storeId = value;
                took();
            } else {
                bad("store_id may hold only letters, digits, dots and underscores");
            }
        } else if (key == "store_url") {
            if (IsStoreWebAddress(value)) {
                s.storeUrl = value;
                took();
            } else {
                bad("store_url must be an https address");
            }
        } else if (key == "gate_earliest_year") {
            if (ReadInt(value, 1000, 9999, s.earliestYear))
                took();
            else
                bad("gate_earliest_year must be a year from 1000 to 9999");
        } else if (key == "gate_age_threshold") {
            if (ReadInt(value, 0, 150, s.ageThreshold))
                took();
            else
                bad("gate_age_threshold must be a whole number from 0 to 150");
        } else if (key == "daily_limit_minutes") {
            // Read into a local first: ReadInt would already have overwritten the setting with a
            // number that is in range but that IsChoice then refuses.
            int minutes = 0;
            if (ReadInt(value, 0, 1440, minutes) && PlayLimit::IsChoice(minutes)) {
                s.dailyLimitMinutes = minutes;
                took();
            } else {
                bad("daily_limit_minutes must be 0 (no limit), 10, 15, 20, 30, 45 or 60");
            }
        } else {
            // The key is raw file text, so its control characters are escaped before they reach
            // the log.
            bad("unknown setting '" + PrintableForLog(key) + "'");
        }
    }
    return s;
}

Settings LoadSettings(const std::string& dataDir, engine::LogSink& log) {
    std::string path = (dataDir.empty() ? std::string(".") : dataDir) + "/settings.txt";
    // Opened without waiting (a FIFO would hang the start) and judged by what was opened, so that
    // nothing can be swapped in between the look and the read.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        // Having no settings file is an ordinary start and is not logged.
        if (errno != ENOENT) log.Error("settings.txt cannot be read; keeping the defaults");
        return Settings{};
    }
    struct stat st {};
    std::string text;
    // A folder can also be opened for reading, so a successful open does not yet prove a plain
    // file.
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    if (!ok) {
        log.Error("settings.txt is not a plain file; keeping the defaults");
    } else if (static_cast<unsigned long long>(st.st_size) > kMaxSettingsBytes) {
        ok = false;
        log.Error("settings.txt is larger than " + std::to_string(kMaxSettingsBytes / 1024) +
                  " KB; keeping the defaults");
    } else {
        // Read at most one byte past the limit: a file that grew since the look is still refused.
        char buf[4096];
        while (text.size() <= kMaxSettingsBytes) {
            ssize_t n = ::read(fd, buf, sizeof buf);
            // A read interrupted by a signal is tried again rather than taken for the end of the
            // file.
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            text.append(buf, static_cast<size_t>(n));
        }
    }
    ::close(fd);
    // Comes after the close, so refused files release their descriptor too.
    if (!ok) return Settings{};
    return ParseSettings(text, log);
}

const Settings& CurrentSettings() { return Current(); }

// Call it before building a scene: the menu's builder takes its values from the settings while it
// runs.
void SetCurrentSettings(Settings s) { Current() = std::move(s); }

}  // namespace content
