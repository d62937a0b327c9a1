// The preferences facade: entries named by PrefsStrings, kept in the persistent key-value store.
// The key text is the member name followed by an optional suffix, with no separator.
#pragma once

#include <cstdint>
#include <string>

#include "core/ServiceSlot.h"
#include "engine/world.h"

enum class PrefsStrings { none, Session, GameCounter, GameCounterWin, Sound };

// The member name exactly as declared.
const char* PrefsName(PrefsStrings key);

class PrefsManager : public engine::Component {
public:
    ~PrefsManager() override;
    void OnCreate() override;

    // The kept instance; looks for one among the loaded objects when none is kept yet.
    static PrefsManager* instance();

    int32_t GetInt(const std::string& key);
    int32_t GetInt(PrefsStrings key);
    int32_t GetInt(PrefsStrings key, int32_t def);  // stores def first when the entry is absent
    void SetInt(PrefsStrings key, int32_t value);
    void SetInt(const std::string& key, int32_t value);
    void UpInt(PrefsStrings key, int32_t upValue);
    void UpInt(PrefsStrings key, const std::string& exPart, int32_t upValue);
    void SetFloat(PrefsStrings key, float value);
    float GetFloat(PrefsStrings key);
    float GetFloat(PrefsStrings key, float def);
    void UpFloat(PrefsStrings key, float upValue);
    void SetString(PrefsStrings key, const std::string& value);
    std::string GetString(PrefsStrings key);
    void SetBool(PrefsStrings key, bool value);
    void SetBool(PrefsStrings key, const std::string& extPar, bool value);
    // SetBool(key, "text") would otherwise compile and store true: a literal converts to bool.
    void SetBool(PrefsStrings key, const char* value) = delete;
    bool GetBool(PrefsStrings key, const std::string& extPar);
    void DelKey(PrefsStrings key);
    void DelPrefs();

private:
    static inline ServiceSlot<PrefsManager> _instance;
};
