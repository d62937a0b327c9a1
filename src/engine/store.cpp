#include "engine/store.h"

#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <sstream>

#include "engine/services.h"

#if !defined(_WIN32)
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace engine {

namespace {

constexpr const char* kHeader = "playroom-store 1";

uint32_t Crc32(const std::string& s) {
    uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char c : s) {
        crc ^= c;
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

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

bool ParseInt(const std::string& s, long long lo, long long hi, long long& out) {
    if (s.empty() || s.size() > 20) return false;
    char* end = nullptr;
    errno = 0;
    long long v = std::strtoll(s.c_str(), &end, 10);
    if (errno != 0 || end != s.c_str() + s.size() || v < lo || v > hi) return false;
    out = v;
    return true;
}

}  // namespace

std::string KeyValueStore::EscapeText(const std::string& s) { return Escape(s); }

// ---------------------------------------------------------------------------------------------

FileStoreBackend::FileStoreBackend(std::string directory, std::string fileName)
    : dir_(std::move(directory)), path_(dir_ + "/" + fileName) {}

std::optional<std::string> FileStoreBackend::Load() {
    std::FILE* f = std::fopen(path_.c_str(), "rb");
    if (!f) {
        // A store that is there but cannot be read is set aside like a damaged one (it reads as
        // nothing), never silently written over by a fresh one.
        if (errno != ENOENT && errno != ENOTDIR) return std::string();
        return std::nullopt;
    }
    std::string data;
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) data.append(buf, n);
    std::fclose(f);
    return data;
}

bool FileStoreBackend::Save(const std::string& data) {
#if defined(_WIN32)
    std::string tmp = path_ + ".tmp";
    std::FILE* f = std::fopen(tmp.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(data.data(), 1, data.size(), f) == data.size();
    ok = (std::fclose(f) == 0) && ok;
    return ok && std::rename(tmp.c_str(), path_.c_str()) == 0;
#else
    ::mkdir(dir_.c_str(), 0755);  // the folder may not exist yet on a first run
    std::string tmp = path_ + ".tmp";
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return false;
    const char* p = data.data();
    size_t left = data.size();
    while (left > 0) {
        ssize_t w = ::write(fd, p, left);
        if (w < 0) {
            if (errno == EINTR) continue;
            ::close(fd);
            ::unlink(tmp.c_str());
            return false;
        }
        p += w;
        left -= static_cast<size_t>(w);
    }
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        ::unlink(tmp.c_str());
        return false;
    }
    if (::rename(tmp.c_str(), path_.c_str()) != 0) {
        ::unlink(tmp.c_str());
        return false;
    }
    // Make the rename itself durable.
    int dfd = ::open(dir_.c_str(), O_RDONLY);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
#endif
}

void FileStoreBackend::KeepBadCopy(const std::string& data) {
    std::string stem = path_ + ".bad-" + std::to_string(static_cast<long long>(std::time(nullptr)));
    std::string bad = stem;
    // Two damaged files within one second keep a copy each.
    for (int n = 2; std::FILE* exists = std::fopen(bad.c_str(), "rb"); ++n) {
        std::fclose(exists);
        bad = stem + "-" + std::to_string(n);
    }
    if (std::rename(path_.c_str(), bad.c_str()) != 0) {
        // Could not move it: try to write a copy instead.
        if (std::FILE* f = std::fopen(bad.c_str(), "wb")) {
            std::fwrite(data.data(), 1, data.size(), f);
            std::fclose(f);
        }
    }
}

// ---------------------------------------------------------------------------------------------

KeyValueStore::KeyValueStore(std::unique_ptr<StoreBackend> backend, LogSink* log)
    : backend_(std::move(backend)), log_(log) {
    if (!backend_) return;
    auto data = backend_->Load();
    if (!data) return;
    auto parsed = Parse(*data);
    if (parsed) {
        values_ = std::move(*parsed);
        return;
    }
    backend_->KeepBadCopy(*data);
    if (log_) log_->Error("store: " + backend_->Describe() + " is damaged; a copy was kept and the store starts empty");
}

int32_t KeyValueStore::GetInt(const std::string& key, int32_t def) const {
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    if (auto* v = std::get_if<int32_t>(&it->second)) return *v;
    return def;
}

float KeyValueStore::GetFloat(const std::string& key, float def) const {
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    if (auto* v = std::get_if<float>(&it->second)) return *v;
    return def;
}

std::string KeyValueStore::GetString(const std::string& key, const std::string& def) const {
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    if (auto* v = std::get_if<std::string>(&it->second)) return *v;
    return def;
}

bool KeyValueStore::GetBool(const std::string& key, bool def) const {
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    if (auto* v = std::get_if<bool>(&it->second)) return *v;
    return def;
}

void KeyValueStore::Set(const std::string& key, Value v) {
    auto it = values_.find(key);
    // Writing what is already stored changes nothing on disk, so it costs no disk write
    // (a score check marks the first play on every correct move). After a failed write, though,
    // every set tries again.
    if (it != values_.end() && it->second == v && !saveFailed_) return;
    values_[key] = std::move(v);
    Persist();
}

void KeyValueStore::DeleteKey(const std::string& key) {
    if (values_.erase(key)) Persist();
}

void KeyValueStore::DeleteAll() {
    values_.clear();
    Persist();
}

void KeyValueStore::Persist() {
    if (!backend_) return;
    bool ok = backend_->Save(Serialize(values_));
    if (!ok && !saveFailed_ && log_)
        log_->Error("store: could not write " + backend_->Describe() + " (" + std::strerror(errno) +
                    "); changes are kept in memory for this run");
    if (ok && saveFailed_ && log_) log_->Line("store: writing " + backend_->Describe() + " works again");
    saveFailed_ = !ok;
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
        case 1: std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(std::get<float>(v))); return buf;
        case 2: return std::get<std::string>(v);
        default: return std::get<bool>(v) ? "true" : "false";
    }
}

std::string KeyValueStore::Serialize(const std::map<std::string, Value>& values) {
    std::string body = std::string(kHeader) + "\n";
    for (auto& [k, v] : values) {
        char tag = "ifsb"[v.index()];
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
    std::snprintf(end, sizeof end, "end\t%zu\t%08" PRIx32 "\n", values.size(), Crc32(body));
    return body + end;
}

std::optional<std::map<std::string, KeyValueStore::Value>> KeyValueStore::Parse(const std::string& data) {
    // The last line carries the entry count and a checksum of everything before it.
    if (data.empty() || data.back() != '\n') return std::nullopt;
    size_t lastStart = data.rfind('\n', data.size() - 2);
    if (lastStart == std::string::npos) return std::nullopt;
    std::string body = data.substr(0, lastStart + 1);
    std::string last = data.substr(lastStart + 1, data.size() - lastStart - 2);

    unsigned long long count = 0;
    unsigned int crc = 0;
    char extra;
    if (std::sscanf(last.c_str(), "end\t%llu\t%8x%c", &count, &crc, &extra) != 2) return std::nullopt;
    if (Crc32(body) != crc) return std::nullopt;

    std::map<std::string, Value> out;
    std::istringstream in(body);
    std::string line;
    if (!std::getline(in, line) || line != kHeader) return std::nullopt;
    while (std::getline(in, line)) {
        size_t a = line.find('\t');
        size_t b = a == std::string::npos ? a : line.find('\t', a + 1);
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
    if (out.size() != count) return std::nullopt;
    return out;
}

}  // namespace engine
