// The states a store goes through while the store writer works, in the order it writes them.
// Position p = 12 k + s is state k after its step s: step 0 sets a long text "blob" that names k,
// steps 1 to 10 set "n0" to "n9" to k, step 11 sets "state" to k. Every set is one write of the
// whole store, so after any crash the file must hold exactly one of these positions.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "engine/store.h"

namespace faults {

// "n0" to "n9". (Built by appending: GCC 12 misreads "literal" + string under -O2, -Wrestrict.)
inline std::string CounterKey(int i) {
    std::string key = "n";
    key += std::to_string(i);
    return key;
}

inline constexpr int kStepsPerState = 12;

// Long enough that writing the store takes more than one small write.
inline std::string Blob(int64_t k) {
    std::string s = std::to_string(k) + ":";
    while (s.size() < 48 * 1024) s += static_cast<char>('a' + (k + static_cast<int64_t>(s.size())) % 26);
    return s;
}

// The store's contents at position p (p = 0: empty).
inline std::map<std::string, engine::KeyValueStore::Value> StateAt(int64_t p) {
    std::map<std::string, engine::KeyValueStore::Value> m;
    if (p <= 0) return m;
    int64_t k = p / kStepsPerState, s = p % kStepsPerState;
    if (k == 0) return m;
    // Positions run 12, 13, ... : state 0 has no steps of its own.
    m["blob"] = Blob(k);
    for (int i = 0; i < 10; ++i) {
        int64_t v = i < s ? k : k - 1;
        if (v > 0) m[CounterKey(i)] = static_cast<int32_t>(v);
    }
    int64_t st = s == kStepsPerState - 1 ? k : k - 1;
    if (st > 0) m["state"] = static_cast<int32_t>(st);
    return m;
}

// Which position these contents are, or nothing when they are none of them (a torn or mixed store).
inline std::optional<int64_t> PositionOf(const std::map<std::string, engine::KeyValueStore::Value>& m) {
    if (m.empty()) return 0;
    auto it = m.find("blob");
    if (it == m.end() || !std::holds_alternative<std::string>(it->second)) return std::nullopt;
    const std::string& blob = std::get<std::string>(it->second);
    int64_t k = std::atoll(blob.c_str());
    if (k < 1) return std::nullopt;
    for (int64_t s = 0; s < kStepsPerState; ++s)
        if (StateAt(k * kStepsPerState + s) == m) return k * kStepsPerState + s;
    return std::nullopt;
}

// The set that moves the store from position p - 1 to position p.
inline void ApplyStep(engine::KeyValueStore& store, int64_t p) {
    int64_t k = p / kStepsPerState, s = p % kStepsPerState;
    if (s == 0)
        store.SetString("blob", Blob(k));
    else if (s <= 10)
        store.SetInt(CounterKey(static_cast<int>(s - 1)), static_cast<int32_t>(k));
    else
        store.SetInt("state", static_cast<int32_t>(k));
}

// The position after p.
inline int64_t Next(int64_t p) { return p < kStepsPerState ? kStepsPerState : p + 1; }

}  // namespace faults
