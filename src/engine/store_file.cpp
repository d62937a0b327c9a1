// The store as a file in a data folder: who may write there, what is read, how a write lands.
#include "engine/store.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <atomic>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <utility>

#include "engine/internal/store_detail.h"

#if !defined(_WIN32)
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace engine {

using store_detail::ErrorText;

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

}  // namespace engine
