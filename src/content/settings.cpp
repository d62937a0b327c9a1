#include "content/settings.h"

#include <cctype>
#include <charconv>
#include <fstream>
#include <sstream>
#include <string_view>

namespace content {

namespace {

Settings& Current() {
    static Settings s;
    return s;
}

std::string Trim(const std::string& s) {
    const char* ws = " \t\r\n";
    size_t a = s.find_first_not_of(ws);
    if (a == std::string::npos) return {};
    size_t b = s.find_last_not_of(ws);
    return s.substr(a, b - a + 1);
}

// A host name with an optional port: "example.org", "localhost:8080".
bool IsHost(const std::string& h) {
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
    if (p.find("..") != std::string::npos) return false;
    return p.size() >= path.size() && p.compare(p.size() - path.size(), path.size(), path) == 0;
}

bool IsStoreId(const std::string& v) {
    if (v.empty() || v.size() > 150) return false;
    for (unsigned char c : v) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_';
        if (!ok) return false;
    }
    return true;
}

bool ReadInt(const std::string& v, int lo, int hi, int& out) {
    int n = 0;
    auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
    if (ec != std::errc{} || end != v.data() + v.size() || n < lo || n > hi) return false;
    out = n;
    return true;
}

}  // namespace

Settings ParseSettings(const std::string& text, engine::LogSink& log) {
    Settings s;
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    auto bad = [&](const std::string& what) {
        log.Error("settings.txt line " + std::to_string(lineNo) + ": " + what + "; keeping the default");
    };
    while (std::getline(in, raw)) {
        ++lineNo;
        std::string line = Trim(raw);
        if (line.empty() || line[0] == '#') continue;
        size_t eq = line.find('=');
        if (eq == std::string::npos) {
            bad("expected key = value");
            continue;
        }
        std::string key = Trim(line.substr(0, eq));
        std::string value = Trim(line.substr(eq + 1));
        if (key == "privacy_policy_url") {
            if (IsPageAddress(value, "/privacy-policy"))
                s.privacyPolicyUrl = value;
            else
                bad("privacy_policy_url must be an http(s) address ending in /privacy-policy");
        } else if (key == "terms_of_use_url") {
            if (IsPageAddress(value, "/tou"))
                s.termsOfUseUrl = value;
            else
                bad("terms_of_use_url must be an http(s) address ending in /tou");
        } else if (key == "store_id") {
            if (IsStoreId(value))
                s.storeId = value;
            else
                bad("store_id may hold only letters, digits, dots and underscores");
        } else if (key == "gate_earliest_year") {
            if (!ReadInt(value, 1000, 9999, s.earliestYear)) bad("gate_earliest_year must be a year from 1000 to 9999");
        } else if (key == "gate_age_threshold") {
            if (!ReadInt(value, 0, 150, s.ageThreshold)) bad("gate_age_threshold must be a whole number from 0 to 150");
        } else {
            bad("unknown setting '" + key + "'");
        }
    }
    return s;
}

Settings LoadSettings(const std::string& dataDir, engine::LogSink& log) {
    std::string path = (dataDir.empty() ? std::string(".") : dataDir) + "/settings.txt";
    std::ifstream in(path, std::ios::binary);
    if (!in) return Settings{};
    std::ostringstream text;
    text << in.rdbuf();
    return ParseSettings(text.str(), log);
}

const Settings& CurrentSettings() { return Current(); }

void SetCurrentSettings(Settings s) { Current() = std::move(s); }

}  // namespace content
