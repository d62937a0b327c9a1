/*
 * Reads and writes named preferences in the store of the component's world, with no copy held
 * here, so a value set through one call is what the next one reads. Key texts come from PrefsName,
 * with a suffix added where a method takes one. Callers without a component at hand go through
 * instance(), which may return null.
 */
#include "core/PrefsManager.h"

#include <algorithm>
#include <cstdint>

#include "engine/store.h"

const char* PrefsName(PrefsStrings key) {
    switch (key) {
        case PrefsStrings::none: return "none";
        case PrefsStrings::Session: return "Session";
        case PrefsStrings::GameCounter: return "GameCounter";
        case PrefsStrings::GameCounterWin: return "GameCounterWin";
        case PrefsStrings::Sound: return "Sound";
    }
    // Reached only by a value outside the enum; the switch has no default, so a compiler can warn
    // about a new member left out.
    return "";
}

PrefsManager::~PrefsManager() { _instance.Forget(*this); }

void PrefsManager::OnCreate() { _instance.Keep(*this); }

PrefsManager* PrefsManager::instance() {
    if (!_instance) {
        // A static look-up has no world of its own: it looks in the world that is playing.
        engine::World* w = engine::World::Current();
        if (!w) return nullptr;
        // Covers a call made before OnCreate has run: the instance found is adopted, and its own
        // later Keep then sees itself and succeeds.
        if (auto* found = w->FindComponent<PrefsManager>()) _instance.Adopt(*found);
    }
    return _instance.get();
}

int32_t PrefsManager::GetInt(const std::string& key) { return world().store().GetInt(key, 0); }
int32_t PrefsManager::GetInt(PrefsStrings key) { return world().store().GetInt(PrefsName(key), 0); }

int32_t PrefsManager::GetInt(PrefsStrings key, int32_t def) {
    std::string k = PrefsName(key);
    auto& s = world().store();
    // A read that can write: after the first call the entry exists, so a later call with another
    // def still gets the first one.
    if (!s.HasKey(k)) s.SetInt(k, def);
    return s.GetInt(k, def);
}

void PrefsManager::SetInt(PrefsStrings key, int32_t value) { world().store().SetInt(PrefsName(key), value); }
void PrefsManager::SetInt(const std::string& key, int32_t value) { world().store().SetInt(key, value); }

void PrefsManager::UpInt(PrefsStrings key, int32_t upValue) { UpInt(key, std::string(), upValue); }

void PrefsManager::UpInt(PrefsStrings key, const std::string& exPart, int32_t upValue) {
    // GameCounter with exPart "7" counts under "GameCounter7", apart from the plain "GameCounter".
    std::string k = std::string(PrefsName(key)) + exPart;
    auto& s = world().store();
    // Counters saturate: one at the largest 32-bit integer stays there (a count of launches or wins
    // that wrapped would read as negative, or as a first play again).
    int64_t sum = static_cast<int64_t>(s.GetInt(k, 0)) + upValue;
    // The sum is made in 64 bits so it cannot overflow before the clamp: 2147483647 plus 1 comes
    // back as 2147483647.
    sum = std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX);
    s.SetInt(k, static_cast<int32_t>(sum));
}

void PrefsManager::SetFloat(PrefsStrings key, float value) { world().store().SetFloat(PrefsName(key), value); }
float PrefsManager::GetFloat(PrefsStrings key) { return world().store().GetFloat(PrefsName(key), 0); }
float PrefsManager::GetFloat(PrefsStrings key, float def) { return world().store().GetFloat(PrefsName(key), def); }
void PrefsManager::UpFloat(PrefsStrings key, float upValue) {
    auto& s = world().store();
    s.SetFloat(PrefsName(key), s.GetFloat(PrefsName(key), 0) + upValue);
}
void PrefsManager::SetString(PrefsStrings key, const std::string& value) { world().store().SetString(PrefsName(key), value); }
std::string PrefsManager::GetString(PrefsStrings key) { return world().store().GetString(PrefsName(key), ""); }
void PrefsManager::SetBool(PrefsStrings key, bool value) { world().store().SetBool(PrefsName(key), value); }
void PrefsManager::SetBool(PrefsStrings key, const std::string& extPar, bool value) {
    world().store().SetBool(std::string(PrefsName(key)) + extPar, value);
}
// An absent entry reads as false. An empty extPar reads the entry that the SetBool without a
// suffix writes.
bool PrefsManager::GetBool(PrefsStrings key, const std::string& extPar) {
    return world().store().GetBool(std::string(PrefsName(key)) + extPar, false);
}
// Names the bare key only, so entries saved with a suffix need their own removal.
void PrefsManager::DelKey(PrefsStrings key) { world().store().DeleteKey(PrefsName(key)); }
// Empties the whole store, including entries written under free text keys that PrefsStrings does
// not list.
void PrefsManager::DelPrefs() { world().store().DeleteAll(); }
