/*
 * Keeps typed values in an in-memory map and, after a change, serializes the whole map and hands
 * it to a writer, which saves it through the backend at once or on a thread of its own. The
 * constructor loads and parses what the backend holds, and creates the writer only if this run may
 * write; without one, persisting, flushing and reporting do nothing. The map and the log are used
 * on the caller's side alone: the writer gets a finished string and leaves notes behind a mutex,
 * which Report later collects and logs. Flush waits for the writer to go idle, and closing flushes
 * before the writer is destroyed.
 */
#include "engine/store.h"

#include <cerrno>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "engine/internal/store_detail.h"
#include "engine/services.h"

namespace engine {

using store_detail::ErrorText;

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
        // Started in the body, when every member the thread uses is already constructed.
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

    // Without a thread nothing is ever pending or busy, so this returns at once.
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
            // The condition is tested before sleeping, so a Submit that notified before the thread
            // got here is not lost.
            wake_.wait(l, [this] { return pending_ || stop_; });
            if (!pending_) break;  // stopping with nothing left to write
            std::string data = std::move(*pending_);
            pending_.reset();
            // Set before the lock is dropped: pending_ is already empty, and without this flag
            // Wait would return while the data is still being written.
            busy_ = true;
            l.unlock();
            Write(data);
            l.lock();
            busy_ = false;
            if (!pending_) done_.notify_all();
        }
    }

    // Must be called without m_ held, since it locks m_ itself once the slow save is over. Notes
    // are made only when the outcome changes: fail, fail, success leaves two notes, one for the
    // first failure and one for the recovery.
    void Write(const std::string& data) {
        // Cleared so that a save that fails without setting errno is not reported with an older
        // error.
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
    // No data means nothing was stored yet, which is an ordinary empty start and not damage.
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
                // The run was already barred from writing, so the damaged store is not moved
                // either.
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
    // Last, so that no write can begin before the old store is read and, if need be, set aside.
    if (writable_) writer_ = std::make_unique<Writer>(*backend_, writes == Writes::InBackground);
}

KeyValueStore::~KeyValueStore() { Close(); }

// The writer refers to the backend object, not to the pointer that owns it, so it keeps working
// when both change hands. The count of Togethers stays behind, because each one refers to the
// store it was made with.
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
    // The old writer must finish before its backend is replaced below.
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

// Logs the writer's notes on the calling thread and refreshes saveFailed_, which until the next
// call may lag behind a background write. Notes are taken even without a log, so they do not pile
// up.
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

// As in the other getters, a value of another type counts as absent and is not converted: with the
// int 3 stored, GetFloat returns its default.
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

// Equality covers the type too, so replacing the int 1 with the float 1 is a change and gets
// written.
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

KeyValueStore::Together::~Together() {
    // With two nested Togethers the inner end takes the count from 2 to 1 and writes nothing; the
    // outer one reaches 0 and writes once, if anything was held back.
    if (--store_.together_ == 0 && store_.heldBack_) {
        store_.heldBack_ = false;
        store_.Persist();
    }
}

void KeyValueStore::Persist() {
    if (!writer_) return;
    if (together_ > 0) {
        heldBack_ = true;
        return;
    }
    // The first report picks up what earlier background writes met; the second catches the result
    // of this one when it was written at once.
    Report();
    writer_->Submit(Serialize(values_));
    Report();
}

}  // namespace engine
