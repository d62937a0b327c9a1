// The persistent key-value store: integers, floats, strings and booleans under case-sensitive keys.
// Every change is handed to the backend as the whole serialized store. The file backend writes
// atomically (temporary file, flush, rename), so a crash or power cut leaves a whole earlier or
// newer store, never a half-written one. On the desktop the writing happens on a writer thread of
// the store's own, so a frame that sets a value does not wait for the disk; the newest state
// reaches the disk right after the one before it, and a clean exit (or Flush) waits for it.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>

namespace engine {

class LogSink;

// What a backend found where the store lives.
struct StoreLoad {
    std::optional<std::string> data;  // the stored bytes; nullopt: nothing stored yet
    std::string unusable;             // set when something is there that cannot be used: says why
    std::string noWrites;             // set when this run must not write: says why (one log line)
};

// Where the serialized store lives.
class StoreBackend {
public:
    virtual ~StoreBackend() = default;
    // toWrite: this run means to write (claim the place); false: only look, change nothing.
    virtual StoreLoad Load(bool toWrite) = 0;
    virtual bool Save(const std::string& data) = 0;  // false when it could not be written (errno says why)
    // Sets a damaged or unusable store aside; false when that was not possible, and then nothing may
    // be written over it. `where` names the copy.
    virtual bool KeepBadCopy(const std::string& data, std::string* where) = 0;
    virtual std::string Describe() const = 0;  // for log lines
};

// The store as store.txt in a data folder.
// - One game per data folder: the first one to open it holds store.lock (released by the system
//   however the game ends); another game on the same folder says so once and plays without saving.
// - Only a regular file of at most kMaxBytes is read; anything else is set aside like a damaged file.
// - A store.txt that is a symbolic link is written through to the file it leads to.
// - Each write goes to a temporary file of its own (store.txt.tmp-PID-N), renamed over the store.
class FileStoreBackend final : public StoreBackend {
public:
    // The largest real store is a few KB; a MiB leaves room for a hundred times that.
    static constexpr long long kMaxBytes = 1 << 20;

    explicit FileStoreBackend(std::string directory, std::string fileName = "store.txt");
    ~FileStoreBackend() override;
    FileStoreBackend(const FileStoreBackend&) = delete;
    FileStoreBackend& operator=(const FileStoreBackend&) = delete;

    StoreLoad Load(bool toWrite) override;
    bool Save(const std::string& data) override;
    bool KeepBadCopy(const std::string& data, std::string* where) override;
    std::string Describe() const override { return path_; }
    const std::string& path() const { return path_; }

private:
    void RemoveLeftovers() const;

    std::string dir_, name_, path_;
    std::string target_;  // the file written: path_, or where the link at path_ leads
    std::string lockKey_;  // set while this backend holds the folder
};

class KeyValueStore {
public:
    using Value = std::variant<int32_t, float, std::string, bool>;
    enum class Type { Int, Float, String, Bool };
    // AtOnce: every change is written before the set returns. InBackground: by the store's writer
    // thread (where there are no threads, at once). Never: the store is only looked at; nothing is
    // written, moved or claimed (a damaged store is reported and left where it is).
    enum class Writes { AtOnce, InBackground, Never };

    // Without a backend the store lives in memory only.
    explicit KeyValueStore(std::unique_ptr<StoreBackend> backend = nullptr, LogSink* log = nullptr,
                           Writes writes = Writes::AtOnce);
    ~KeyValueStore();
    KeyValueStore(KeyValueStore&&) noexcept;
    KeyValueStore& operator=(KeyValueStore&&) noexcept;

    int32_t GetInt(const std::string& key, int32_t def = 0) const;
    float GetFloat(const std::string& key, float def = 0) const;
    std::string GetString(const std::string& key, const std::string& def = "") const;
    bool GetBool(const std::string& key, bool def = false) const;
    void SetInt(const std::string& key, int32_t v) { Set(key, v); }
    void SetFloat(const std::string& key, float v) { Set(key, v); }
    void SetString(const std::string& key, const std::string& v) { Set(key, v); }
    void SetBool(const std::string& key, bool v) { Set(key, v); }
    bool HasKey(const std::string& key) const { return values_.count(key) != 0; }
    void DeleteKey(const std::string& key);
    void DeleteAll();

    // Waits until every change so far is written (or has failed), and logs what the writing met.
    void Flush();

    // Changes made while a Together lives reach the disk in one write, when the last Together
    // ends: after a crash or a power cut the store holds all of them or none. For values that
    // only make sense together (a play counted, and no longer noted as in hand).
    class Together {
    public:
        explicit Together(KeyValueStore& store) : store_(store) { ++store_.together_; }
        ~Together();
        Together(const Together&) = delete;
        Together& operator=(const Together&) = delete;

    private:
        KeyValueStore& store_;
    };

    const std::map<std::string, Value>& entries() const { return values_; }
    static const char* TypeName(const Value& v);
    static std::string ValueText(const Value& v);
    // Backslash, tab, newline and carriage return as \\, \t, \n and \r: one entry stays on one line.
    static std::string EscapeText(const std::string& s);

    // The file format; Parse returns nullopt for anything damaged or truncated.
    static std::string Serialize(const std::map<std::string, Value>& values);
    static std::optional<std::map<std::string, Value>> Parse(const std::string& data);
    // The checksum the last line carries: CRC-32 of everything before that line.
    static uint32_t Checksum(const std::string& body);

    // As of the last write that finished (after Flush: the last one).
    bool lastSaveFailed() const;
    // The store that was there could not be used (damaged, unreadable, not a file); it was said in the log.
    bool loadedDamaged() const { return loadedDamaged_; }
    // This run writes nothing (another game holds the folder, a damaged store could not be set aside).
    bool savesNothing() const { return !backend_ || !writable_; }

private:
    class Writer;
    void Set(const std::string& key, Value v);
    void Persist();
    void Report();
    void Close();

    std::map<std::string, Value> values_;
    std::unique_ptr<StoreBackend> backend_;
    LogSink* log_;
    bool writable_ = true;
    bool loadedDamaged_ = false;
    bool saveFailed_ = false;  // the writing is known on this thread to be failing
    int together_ = 0;         // Togethers alive
    bool heldBack_ = false;    // a change waits for the last of them to end
    std::unique_ptr<Writer> writer_;  // after backend_: it is stopped before the backend goes
};

}  // namespace engine
