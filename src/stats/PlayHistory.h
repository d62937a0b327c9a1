// What the child played, kept on the device for the grown-ups' corner: per calendar day and per
// game, the seconds played, the plays that ended and the wins, for the last 90 days. It is built
// from the play log's own moments (a play starts, its timer ticks, it is won, it ends) and kept in
// the store, so it is as safe as the store and read back after any crash. Nothing of it leaves the
// device.
//
// Keys: "PlayHistory" holds the days; "PlayOpen" the play in hand ("GAME,SECONDS,WON,DAY"), written
// at its start and every few seconds of it, so that a game left by closing the window or by a
// crash still counts its time at the next start; "PlayDayLast" the latest day seen.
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

    // The play in hand, as "PlayOpen" keeps it.
    struct OpenPlay {
        std::string game;
        int32_t seconds = 0;
        bool won = false;
        int32_t day = 0;  // the day it started
    };

    static constexpr int32_t kKeepDays = 90;
    static constexpr size_t kMaxBytes = 64 * 1024;
    static constexpr int32_t kKeepOpenEvery = 10;              // seconds of play between notes of the play in hand
    static constexpr const char* kKey = "PlayHistory";        // the history
    static constexpr const char* kBadKey = "PlayHistoryBad";  // a damaged one, kept aside
    static constexpr const char* kOpenKey = "PlayOpen";       // the play in hand
    static constexpr const char* kDayKey = "PlayDayLast";     // the latest day seen (days since 1970)

    // The history in the store; a damaged or oversized one is kept aside under kBadKey with one
    // error line, and the history starts empty.
    static PlayHistory Load(engine::KeyValueStore& store, engine::LogSink* log);
    void Save(engine::KeyValueStore& store) const;

    // The day a play counts for: the local calendar day, never earlier than one already seen, so
    // a clock set back does not give the child a fresh day. Remembers the day it returns.
    static int32_t Today(engine::KeyValueStore& store, const engine::Clock& clock);
    // The same day, only looked at (nothing is written).
    static int32_t LatestDay(const engine::KeyValueStore& store, const engine::Clock& clock);

    // One play that ended: its seconds, and whether it was won. Days older than kKeepDays go.
    void Add(int32_t day, const std::string& game, int32_t seconds, bool won);
    void Clear() { days_.clear(); }

    // ---- the moments of a play, straight into the store
    // A play starts: a play still in hand from an earlier run (the window closed, a crash) is
    // counted first, as a play that ended with the time last noted.
    static void Begin(engine::KeyValueStore& store, const engine::Clock& clock, engine::LogSink* log,
                      const std::string& game);
    // The play in hand has run `seconds`, and is won or not yet.
    static void Keep(engine::KeyValueStore& store, const engine::Clock& clock, const std::string& game,
                     int32_t seconds, bool won);
    // A play that ended (what the play log does at each finish): counted, and no longer in hand.
    static void Record(engine::KeyValueStore& store, const engine::Clock& clock, engine::LogSink* log,
                       const std::string& game, int32_t seconds, bool won);
    // Counts a play left in hand by an earlier run, if there is one (the game's start does this).
    static void SettleOpenPlay(engine::KeyValueStore& store, const engine::Clock& clock, engine::LogSink* log);
    // "Forget": the history is gone; the latest day seen stays, so a clock set back still gives
    // no fresh day.
    static void Forget(engine::KeyValueStore& store);

    // ---- what was played
    int32_t SecondsOn(int32_t day) const;
    // Seconds played on `day` and today, with the play in hand (for the play-time limit).
    static int32_t SecondsPlayedOn(engine::KeyValueStore& store, engine::LogSink* log, int32_t day);
    static int32_t SecondsPlayedToday(engine::KeyValueStore& store, const engine::Clock& clock, engine::LogSink* log);
    // Per game, everything from `firstDay` to `lastDay`.
    Day Totals(int32_t firstDay, int32_t lastDay) const;
    const std::map<int32_t, Day>& days() const { return days_; }
    bool empty() const { return days_.empty(); }

    std::string Text() const;
    static std::optional<PlayHistory> Parse(std::string_view text);
    static std::optional<OpenPlay> ParseOpen(std::string_view text);

    // The calendar day of local time for seconds since 1970 (UTC): the same day the play-time
    // limit counts in.
    static int32_t LocalDay(double utcSeconds);

    // Whether `name` can be a game's name in the history: a play log level name.
    static bool IsGameName(std::string_view name);

private:
    std::map<int32_t, Day> days_;
};
