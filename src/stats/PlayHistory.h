// What the child played, kept on the device for the grown-ups' corner: per calendar day and per
// game, the seconds played, the plays that ended and the wins, for the last 90 days. It is built
// from the play log's own moments (each finished or left play) and kept in the store under one
// key, so it is as safe as the store and read back after any crash. Nothing of it leaves the
// device.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace engine {
class KeyValueStore;
class LogSink;
class Clock;
}  // namespace engine

class PlayHistory {
public:
    struct Entry {
        int32_t seconds = 0;
        int32_t finished = 0;  // plays that ended, won or left
        int32_t won = 0;
        bool operator==(const Entry&) const = default;
    };
    using Day = std::map<std::string, Entry>;  // by the play log's level name

    static constexpr int32_t kKeepDays = 90;
    static constexpr size_t kMaxBytes = 64 * 1024;
    static constexpr const char* kKey = "PlayHistory";        // the history
    static constexpr const char* kBadKey = "PlayHistoryBad";  // a damaged one, kept aside
    static constexpr const char* kDayKey = "PlayDayLast";     // the latest day seen (days since 1970)

    // The history in the store; a damaged or oversized one is kept aside under kBadKey with one
    // error line, and the history starts empty.
    static PlayHistory Load(engine::KeyValueStore& store, engine::LogSink* log);
    void Save(engine::KeyValueStore& store) const;

    // The day a play counts for: the local calendar day, never earlier than one already seen, so
    // a clock set back does not give the child a fresh day. Remembers the day it returns.
    static int32_t Today(engine::KeyValueStore& store, const engine::Clock& clock);

    // One play that ended: its seconds, and whether it was won. Days older than kKeepDays go.
    void Add(int32_t day, const std::string& game, int32_t seconds, bool won);
    // A play that ended, straight into the store (what the play log does at each finish).
    static void Record(engine::KeyValueStore& store, const engine::Clock& clock, engine::LogSink* log,
                       const std::string& game, int32_t seconds, bool won);

    int32_t SecondsOn(int32_t day) const;
    const std::map<int32_t, Day>& days() const { return days_; }
    bool empty() const { return days_.empty(); }

    std::string Text() const;
    static std::optional<PlayHistory> Parse(std::string_view text);

    // The calendar day of local time for seconds since 1970 (UTC).
    static int32_t LocalDay(double utcSeconds);

private:
    std::map<int32_t, Day> days_;
};
