#include "engine/store.h"

#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <sstream>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "engine/services.h"

#if !defined(_WIN32)
#include <fcntl.h>
#include <sys/file.h>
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

namespace {

#if !defined(_WIN32) && !defined(__EMSCRIPTEN__)
// The data folders this process holds, by the lock file's device and inode: a second store on the
// same folder in one process (a test reopening it, say) shares the claim instead of fighting it.
struct HeldFolder {
    int fd;
    int users;
};
std::mutex& HeldMutex() {
    static std::mutex m;
    return m;
}
std::map<std::string, HeldFolder>& Held() {
    static std::map<std::string, HeldFolder> held;
    return held;
}

// 1: this process holds the folder now; 0: another process does; -1: no claim is possible here
// (the folder cannot be written or does not lock), which leaves the writes to fail or work alone.
int ClaimFolder(const std::string& lockPath, std::string* key) {
    int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) fd = ::open(lockPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return -1;
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        ::close(fd);
        return -1;
    }
    std::string k = std::to_string(st.st_dev) + ":" + std::to_string(st.st_ino);
    std::lock_guard<std::mutex> g(HeldMutex());
    auto it = Held().find(k);
    if (it != Held().end()) {
        ::close(fd);
        ++it->second.users;
        *key = k;
        return 1;
    }
    int rc;
    while ((rc = ::flock(fd, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
    }
    if (rc != 0) {
        bool taken = errno == EWOULDBLOCK;
        ::close(fd);
        return taken ? 0 : -1;
    }
    Held()[k] = {fd, 1};
    *key = k;
    return 1;
}

void ReleaseFolder(const std::string& key) {
    std::lock_guard<std::mutex> g(HeldMutex());
    auto it = Held().find(key);
    if (it == Held().end()) return;
    if (--it->second.users == 0) {
        ::close(it->second.fd);  // closing the last descriptor releases the lock
        Held().erase(it);
    }
}
#endif

std::string ErrorText(int e) { return std::generic_category().message(e); }

std::atomic<unsigned long> g_tempSerial{0};

}  // namespace

FileStoreBackend::FileStoreBackend(std::string directory, std::string fileName)
    : dir_(std::move(directory)), name_(std::move(fileName)), path_(dir_ + "/" + name_), target_(path_) {}

FileStoreBackend::~FileStoreBackend() {
#if !defined(_WIN32) && !defined(__EMSCRIPTEN__)
    if (!lockKey_.empty()) ReleaseFolder(lockKey_);
#endif
}

void FileStoreBackend::RemoveLeftovers() const {
#if !defined(_WIN32)
    // Only the holder of the folder writes in it, so temporary files of other processes are what a
    // kill or a power cut left behind. (Plain store.txt.tmp is what older versions of the game used.)
    const std::string mine = name_ + ".tmp-" + std::to_string(static_cast<long long>(::getpid())) + "-";
    const std::string prefix = name_ + ".tmp-";
    std::error_code ec;
    for (std::filesystem::directory_iterator it(dir_, ec), end; !ec && it != end; it.increment(ec)) {
        std::string n = it->path().filename().string();
        bool old = n == name_ + ".tmp" || (n.rfind(prefix, 0) == 0 && n.rfind(mine, 0) != 0);
        if (!old) continue;
        struct stat st {};
        if (::lstat(it->path().c_str(), &st) == 0 && !S_ISDIR(st.st_mode)) ::unlink(it->path().c_str());
    }
#endif
}

StoreLoad FileStoreBackend::Load(bool toWrite) {
    StoreLoad r;
    target_ = path_;
#if !defined(_WIN32)
    if (toWrite) {
        ::mkdir(dir_.c_str(), 0755);  // the folder may not exist yet on a first run
#if !defined(__EMSCRIPTEN__)
        if (lockKey_.empty()) {
            int claim = ClaimFolder(dir_ + "/store.lock", &lockKey_);
            if (claim == 0)
                r.noWrites = "another Playroom is playing with " + dir_ + "; this one plays without saving";
            if (claim == 1) RemoveLeftovers();
        }
#endif
    }
    struct stat ls {};
    if (::lstat(path_.c_str(), &ls) == 0 && S_ISLNK(ls.st_mode)) {
        // Written through to the file the link leads to, so that the link stays a link.
        char* real = ::realpath(path_.c_str(), nullptr);
        if (!real) {
            int e = errno;
            if (r.noWrites.empty())
                r.noWrites = path_ + " is a link that leads nowhere (" + ErrorText(e) +
                             "); the game plays without saving";
            return r;
        }
        target_ = real;
        std::free(real);
    }
    // Not blocking: a FIFO in the store's place must not hold up the start.
    int fd = ::open(target_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        int e = errno;
        // A store that is there but cannot be read is set aside, never silently written over.
        if (e == ENOENT || e == ENOTDIR) return r;
        r.data = std::string();
        r.unusable = "cannot be read: " + ErrorText(e);
        return r;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        r.data = std::string();
        r.unusable = "not a regular file";
        return r;
    }
    std::string data;
    char buf[16384];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            int e = errno;
            ::close(fd);
            r.data = std::string();
            r.unusable = "cannot be read: " + ErrorText(e);
            return r;
        }
        if (n == 0) break;
        data.append(buf, static_cast<size_t>(n));
        if (static_cast<long long>(data.size()) > kMaxBytes) {
            ::close(fd);
            r.data = std::string();
            r.unusable = "larger than " + std::to_string(kMaxBytes / 1024) + " KiB";
            return r;
        }
    }
    ::close(fd);
    r.data = std::move(data);
#else
    (void)toWrite;
    std::FILE* f = std::fopen(path_.c_str(), "rb");
    if (!f) {
        if (errno != ENOENT && errno != ENOTDIR) {
            r.data = std::string();
            r.unusable = "cannot be read";
        }
        return r;
    }
    std::string data;
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) data.append(buf, n);
    std::fclose(f);
    r.data = std::move(data);
#endif
    return r;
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
    // A name of its own for every write: no other writer's rename can take this file, and whatever
    // sits under an old name (a folder, a file of another user) is never in the way.
    std::string tmp = target_ + ".tmp-" + std::to_string(static_cast<long long>(::getpid())) + "-" +
                      std::to_string(++g_tempSerial);
    auto failWith = [&](int fd) {
        int e = errno;
        if (fd >= 0) ::close(fd);
        ::unlink(tmp.c_str());
        errno = e;
        return false;
    };
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return failWith(-1);
    const char* p = data.data();
    size_t left = data.size();
    while (left > 0) {
        ssize_t w = ::write(fd, p, left);
        if (w < 0) {
            if (errno == EINTR) continue;
            return failWith(fd);
        }
        p += w;
        left -= static_cast<size_t>(w);
    }
    if (::fsync(fd) != 0) return failWith(fd);
    if (::close(fd) != 0) return failWith(-1);
    if (::rename(tmp.c_str(), target_.c_str()) != 0) return failWith(-1);
    // Make the rename itself durable.
    std::string targetDir = target_.substr(0, target_.rfind('/'));
    int dfd = ::open(targetDir.empty() ? "/" : targetDir.c_str(), O_RDONLY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
#endif
}

bool FileStoreBackend::KeepBadCopy(const std::string& data, std::string* where) {
    std::string stem = path_ + ".bad-" + std::to_string(static_cast<long long>(std::time(nullptr)));
    std::string bad = stem;
    // Two damaged files within one second keep a copy each. (Looked at, never opened: the thing in
    // the store's place may be a FIFO.)
    auto exists = [](const std::string& p) {
#if defined(_WIN32)
        std::FILE* f = std::fopen(p.c_str(), "rb");
        if (f) std::fclose(f);
        return f != nullptr;
#else
        struct stat st {};
        return ::lstat(p.c_str(), &st) == 0;
#endif
    };
    for (int n = 2; exists(bad); ++n) bad = stem + "-" + std::to_string(n);
    if (std::rename(path_.c_str(), bad.c_str()) == 0) {
        target_ = path_;  // a link set aside goes with its name; the new store is a plain file
        *where = bad;
        return true;
    }
    int e = errno;
    // Could not move it: try to write a copy instead, so that the store may be written anew.
    if (!data.empty()) {
        if (std::FILE* f = std::fopen(bad.c_str(), "wbx")) {
            bool ok = std::fwrite(data.data(), 1, data.size(), f) == data.size();
            ok = std::fclose(f) == 0 && ok;
            if (ok) {
                *where = bad;
                return true;
            }
            std::remove(bad.c_str());
        }
    }
    *where = ErrorText(e);
    return false;
}

// ---------------------------------------------------------------------------------------------

// Hands the serialized store to the backend, at once or on a thread of its own; notes what the
// writing met for the owning thread to log.
class KeyValueStore::Writer {
public:
    struct Note {
        bool error;
        std::string text;
    };

    Writer(StoreBackend& backend, bool threaded) : backend_(backend) {
#if defined(__EMSCRIPTEN__)
        threaded = false;
#endif
        if (threaded) thread_ = std::thread([this] { Run(); });
    }

    ~Writer() {
        if (!thread_.joinable()) return;
        {
            std::lock_guard<std::mutex> g(m_);
            stop_ = true;
        }
        wake_.notify_one();
        thread_.join();  // the thread writes what is pending before it ends
    }

    void Submit(std::string data) {
        if (!thread_.joinable()) {
            Write(data);
            return;
        }
        {
            std::lock_guard<std::mutex> g(m_);
            // Only the newest state matters: each one is the whole store, so the file still goes
            // through the states in the order they were set, skipping those already overtaken.
            pending_ = std::move(data);
        }
        wake_.notify_one();
    }

    void Wait() {
        std::unique_lock<std::mutex> l(m_);
        done_.wait(l, [this] { return !pending_ && !busy_; });
    }

    std::vector<Note> TakeNotes() {
        std::lock_guard<std::mutex> g(m_);
        return std::exchange(notes_, {});
    }

    bool failing() {
        std::lock_guard<std::mutex> g(m_);
        return failing_;
    }

private:
    void Run() {
        std::unique_lock<std::mutex> l(m_);
        for (;;) {
            wake_.wait(l, [this] { return pending_ || stop_; });
            if (!pending_) break;  // stopping with nothing left to write
            std::string data = std::move(*pending_);
            pending_.reset();
            busy_ = true;
            l.unlock();
            Write(data);
            l.lock();
            busy_ = false;
            if (!pending_) done_.notify_all();
        }
    }

    void Write(const std::string& data) {
        errno = 0;
        bool ok = backend_.Save(data);
        int e = errno;
        std::lock_guard<std::mutex> g(m_);
        if (!ok && !failing_)
            notes_.push_back({true, "could not write " + backend_.Describe() + " (" + ErrorText(e) +
                                        "); changes are kept in memory for this run"});
        if (ok && failing_) notes_.push_back({false, "writing " + backend_.Describe() + " works again"});
        failing_ = !ok;
    }

    StoreBackend& backend_;
    std::mutex m_;
    std::condition_variable wake_, done_;
    std::optional<std::string> pending_;
    bool busy_ = false, stop_ = false, failing_ = false;
    std::vector<Note> notes_;
    std::thread thread_;
};

KeyValueStore::KeyValueStore(std::unique_ptr<StoreBackend> backend, LogSink* log, Writes writes)
    : backend_(std::move(backend)), log_(log) {
    if (!backend_) return;
    const bool looking = writes == Writes::Never;
    writable_ = !looking;
    StoreLoad load = backend_->Load(!looking);
    if (!load.noWrites.empty()) {
        writable_ = false;
        if (log_) log_->Error("store: " + load.noWrites);
    }
    if (load.data) {
        std::optional<std::map<std::string, Value>> parsed;
        if (load.unusable.empty()) parsed = Parse(*load.data);
        if (parsed) {
            values_ = std::move(*parsed);
        } else {
            loadedDamaged_ = true;
            std::string what = backend_->Describe() +
                               (load.unusable.empty() ? " is damaged" : " cannot be used (" + load.unusable + ")");
            std::string where;
            if (looking) {
                if (log_) log_->Error("store: " + what + "; it was left as it is");
            } else if (!writable_) {
                if (log_) log_->Error("store: " + what + "; this game starts with an empty store");
            } else if (backend_->KeepBadCopy(*load.data, &where)) {
                if (log_) log_->Error("store: " + what + "; it was set aside as " + where + " and the store starts empty");
            } else {
                // Nothing may be written over the only copy there is.
                writable_ = false;
                if (log_)
                    log_->Error("store: " + what + " and could not be set aside (" + where +
                                "); the game plays without saving this run");
            }
        }
    }
    if (writable_) writer_ = std::make_unique<Writer>(*backend_, writes == Writes::InBackground);
}

KeyValueStore::~KeyValueStore() { Close(); }

KeyValueStore::KeyValueStore(KeyValueStore&& o) noexcept
    : values_(std::move(o.values_)),
      backend_(std::move(o.backend_)),
      log_(o.log_),
      writable_(o.writable_),
      loadedDamaged_(o.loadedDamaged_),
      saveFailed_(o.saveFailed_),
      writer_(std::move(o.writer_)) {}

KeyValueStore& KeyValueStore::operator=(KeyValueStore&& o) noexcept {
    if (this == &o) return *this;
    Close();
    values_ = std::move(o.values_);
    backend_ = std::move(o.backend_);
    log_ = o.log_;
    writable_ = o.writable_;
    loadedDamaged_ = o.loadedDamaged_;
    saveFailed_ = o.saveFailed_;
    writer_ = std::move(o.writer_);
    return *this;
}

void KeyValueStore::Close() {
    if (!writer_) return;
    Flush();
    writer_.reset();
}

void KeyValueStore::Flush() {
    if (!writer_) return;
    writer_->Wait();
    Report();
}

void KeyValueStore::Report() {
    if (!writer_) return;
    for (auto& n : writer_->TakeNotes()) {
        if (!log_) continue;
        if (n.error)
            log_->Error("store: " + n.text);
        else
            log_->Line("store: " + n.text);
    }
    saveFailed_ = writer_->failing();
}

bool KeyValueStore::lastSaveFailed() const { return writer_ && writer_->failing(); }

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
    if (!writer_) return;
    Report();
    writer_->Submit(Serialize(values_));
    Report();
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
