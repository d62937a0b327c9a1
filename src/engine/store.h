// The persistent key-value store: integers, floats, strings and booleans under case-sensitive keys.
// Every set is written through at once by the backend; the file backend writes atomically
// (temporary file, flush, rename), so a crash never leaves a half-written store behind.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>

namespace engine {

class LogSink;

// Where the serialized store lives.
class StoreBackend {
public:
    virtual ~StoreBackend() = default;
    virtual std::optional<std::string> Load() = 0;          // nothing stored yet: nullopt
    virtual bool Save(const std::string& data) = 0;          // false when it could not be written
    virtual void KeepBadCopy(const std::string& data) = 0;   // set a damaged store aside
    virtual std::string Describe() const = 0;                // for log lines
};

class FileStoreBackend final : public StoreBackend {
public:
    explicit FileStoreBackend(std::string directory, std::string fileName = "store.txt");
    std::optional<std::string> Load() override;
    bool Save(const std::string& data) override;
    void KeepBadCopy(const std::string& data) override;
    std::string Describe() const override { return path_; }
    const std::string& path() const { return path_; }

private:
    std::string dir_, path_;
};

class KeyValueStore {
public:
    using Value = std::variant<int32_t, float, std::string, bool>;
    enum class Type { Int, Float, String, Bool };

    // Without a backend the store lives in memory only.
    explicit KeyValueStore(std::unique_ptr<StoreBackend> backend = nullptr, LogSink* log = nullptr);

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

    const std::map<std::string, Value>& entries() const { return values_; }
    static const char* TypeName(const Value& v);
    static std::string ValueText(const Value& v);
    // Backslash, tab, newline and carriage return as \\, \t, \n and \r: one entry stays on one line.
    static std::string EscapeText(const std::string& s);

    // The file format; Parse returns nullopt for anything damaged or truncated.
    static std::string Serialize(const std::map<std::string, Value>& values);
    static std::optional<std::map<std::string, Value>> Parse(const std::string& data);

    bool lastSaveFailed() const { return saveFailed_; }

private:
    void Set(const std::string& key, Value v);
    void Persist();

    std::map<std::string, Value> values_;
    std::unique_ptr<StoreBackend> backend_;
    LogSink* log_;
    bool saveFailed_ = false;
};

}  // namespace engine
