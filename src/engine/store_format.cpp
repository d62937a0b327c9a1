// The store's file format: a header line, one tab-separated line per entry, and a last line with
// the entry count and a checksum of everything before it, so a truncated or damaged file is known.
#include "engine/store.h"

#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace engine {

namespace {

constexpr const char* kHeader = "playroom-store 1";

// Keeps raw tabs and line breaks out of the text, since Parse splits on them. The backslash is
// escaped too, so a literal backslash followed by t is not read back as a tab. A tab between a and
// b becomes the four characters a\tb.
std::string Escape(const std::string& s) {
    std::string out;
    for (char c : s) {
        switch (c) {
            case '\\': out += "\\\\"; break;
            case '\t': out += "\\t"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            default: out += c;
        }
    }
    return out;
}

// Undoes Escape. A backslash with nothing after it, or before a letter Escape does not write,
// gives nullopt, and Parse then refuses the whole store.
std::optional<std::string> Unescape(const std::string& s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '\\') {
            out += s[i];
            continue;
        }
        if (++i >= s.size()) return std::nullopt;
        switch (s[i]) {
            case '\\': out += '\\'; break;
            case 't': out += '\t'; break;
            case 'n': out += '\n'; break;
            case 'r': out += '\r'; break;
            default: return std::nullopt;
        }
    }
    return out;
}

// Accepts only text that is a number to its last character and lies within lo..hi; out is left
// alone on failure. Twenty characters are enough for the longest 64-bit value,
// -9223372036854775808.
bool ParseInt(const std::string& s, long long lo, long long hi, long long& out) {
    if (s.empty() || s.size() > 20) return false;
    char* end = nullptr;
    // strtoll sets errno on overflow but does not clear it on success, so an old error would
    // otherwise make a good number fail.
    errno = 0;
    long long v = std::strtoll(s.c_str(), &end, 10);
    if (errno != 0 || end != s.c_str() + s.size() || v < lo || v > hi) return false;
    out = v;
    return true;
}

}  // namespace

std::string KeyValueStore::EscapeText(const std::string& s) { return Escape(s); }

// The usual reflected CRC-32, worked out bit by bit without a table. The text 123456789 gives
// cbf43926, which is handy for testing a change.
uint32_t KeyValueStore::Checksum(const std::string& body) {
    uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char c : body) {
        crc ^= c;
        // The subtraction gives all ones when the low bit is set and zero otherwise, so the
        // polynomial is mixed in only for a set bit, without a branch.
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

const char* KeyValueStore::TypeName(const Value& v) {
    switch (v.index()) {
        case 0: return "int";
        case 1: return "float";
        case 2: return "string";
        default: return "bool";
    }
}

std::string KeyValueStore::ValueText(const Value& v) {
    char buf[64];
    switch (v.index()) {
        case 0: return std::to_string(std::get<int32_t>(v));
        // Nine significant digits are enough for any finite float to come back from text as the
        // same value.
        case 1: std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(std::get<float>(v))); return buf;
        case 2: return std::get<std::string>(v);
        default: return std::get<bool>(v) ? "true" : "false";
    }
}

std::string KeyValueStore::Serialize(const std::map<std::string, Value>& values) {
    std::string body = std::string(kHeader) + "\n";
    for (auto& [k, v] : values) {
        // The letters stand in the order of the variant's alternatives, as do the cases in
        // TypeName and ValueText. Reordering the variant means changing all three, and Parse reads
        // these same letters.
        char tag = "ifsb"[v.index()];
        // Strings are escaped and bools become 1 or 0, the only forms Parse takes for them;
        // ValueText's true and false would be refused.
        std::string text = v.index() == 2 ? Escape(std::get<std::string>(v))
                           : v.index() == 3 ? (std::get<bool>(v) ? "1" : "0")
                                            : ValueText(v);
        body += tag;
        body += '\t';
        body += Escape(k);
        body += '\t';
        body += text;
        body += '\n';
    }
    char end[64];
    // The checksum covers the body up to and including its last line break, which is the same
    // range Parse cuts out.
    std::snprintf(end, sizeof end, "end\t%zu\t%08" PRIx32 "\n", values.size(), Checksum(body));
    return body + end;
}

std::optional<std::map<std::string, KeyValueStore::Value>> KeyValueStore::Parse(const std::string& data) {
    // The last line carries the entry count and a checksum of everything before it.
    if (data.empty() || data.back() != '\n') return std::nullopt;
    // The search starts before the final line break, so it finds the one that ends the body.
    size_t lastStart = data.rfind('\n', data.size() - 2);
    if (lastStart == std::string::npos) return std::nullopt;
    std::string body = data.substr(0, lastStart + 1);
    std::string last = data.substr(lastStart + 1, data.size() - lastStart - 2);

    unsigned long long count = 0;
    unsigned int crc = 0;
    char extra;
    // A result of 2 means both numbers were read and nothing followed them; any further character
    // would fill extra and make it 3.
    if (std::sscanf(last.c_str(), "end\t%llu\t%8x%c", &count, &crc, &extra) != 2) return std::nullopt;
    // Checked before any entry is read, so a damaged body is not taken apart.
    if (Checksum(body) != crc) return std::nullopt;

    std::map<std::string, Value> out;
    std::istringstream in(body);
    std::string line;
    if (!std::getline(in, line) || line != kHeader) return std::nullopt;
    while (std::getline(in, line)) {
        size_t a = line.find('\t');
        size_t b = a == std::string::npos ? a : line.find('\t', a + 1);
        // The first tab must be at index 1, because the type tag is a single letter. If either tab
        // is absent, b is npos and the line is refused.
        if (a != 1 || b == std::string::npos) return std::nullopt;
        auto key = Unescape(line.substr(a + 1, b - a - 1));
        std::string text = line.substr(b + 1);
        if (!key) return std::nullopt;
        long long iv = 0;
        switch (line[0]) {
            case 'i':
                if (!ParseInt(text, INT32_MIN, INT32_MAX, iv)) return std::nullopt;
                out[*key] = static_cast<int32_t>(iv);
                break;
            case 'f': {
                char* end = nullptr;
                float f = std::strtof(text.c_str(), &end);
                if (text.empty() || end != text.c_str() + text.size()) return std::nullopt;
                out[*key] = f;
                break;
            }
            case 's': {
                auto s = Unescape(text);
                if (!s) return std::nullopt;
                out[*key] = *s;
                break;
            }
            case 'b':
                if (text != "0" && text != "1") return std::nullopt;
                out[*key] = text == "1";
                break;
            default: return std::nullopt;
        }
    }
    // A key that occurs twice overwrites itself in the map, so two such lines with a count of 2
    // leave one entry and the store is refused.
    if (out.size() != count) return std::nullopt;
    return out;
}

}  // namespace engine
