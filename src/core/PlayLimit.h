// The gentle end to play time: a grown-up may give the child so many minutes of play a day, or a
// sitting (one start of the game). Time is counted while a mini-game is being played, the win
// celebration included, in the game's own time; the menu counts nothing. When the limit is
// reached the game in hand is never cut short: only the menu, the next time it opens, shows the
// goodnight picture instead of the board, until the next day, the next sitting, or a grown-up
// passes the gate, which opens the board again for the rest of that day or sitting.
//
// Everything lives in the store, so a restart keeps the day's count. The day is the local
// calendar day, but never one earlier than the latest day already seen: a clock set back stays on
// that day and its count, and a clock moved on to a new day starts a new count.
//
// The choice: the grown-up's, once made (stored here); until then the starting value that
// settings.txt gives (`daily_limit_minutes`, per day), and off without it.
#pragma once

#include <array>
#include <cstdint>

namespace engine {
class KeyValueStore;
class Clock;
}  // namespace engine

class PlayLimit {
public:
    enum class Per : int32_t { Day = 0, Session = 1 };

    // The minutes a grown-up can choose; 0 is no limit.
    static constexpr std::array<int32_t, 7> kChoices{0, 10, 15, 20, 30, 45, 60};
    static bool IsChoice(int32_t minutes);

    // Store keys.
    static constexpr const char* kMinutesKey = "PlayLimitMinutes";      // the grown-up's choice
    static constexpr const char* kPerKey = "PlayLimitPer";              // 0 per day, 1 per sitting
    static constexpr const char* kDayKey = "PlayLimitDay";              // latest day seen, days since 1970
    static constexpr const char* kDaySecondsKey = "PlayLimitDaySeconds";
    static constexpr const char* kSessionKey = "PlayLimitSession";      // the sitting the count below is of
    static constexpr const char* kSessionSecondsKey = "PlayLimitSessionSeconds";
    static constexpr const char* kOpenDayKey = "PlayLimitOpenDay";      // the day a grown-up opened the board
    static constexpr const char* kOpenSessionKey = "PlayLimitOpenSession";
    // Raised once per start of the game by the play statistics: a new value is a new sitting.
    static constexpr const char* kSittingCounterKey = "Session";

    // `startingMinutes`: what settings.txt says, used until a grown-up chooses.
    PlayLimit(engine::KeyValueStore& store, const engine::Clock& clock, int32_t startingMinutes = 0);

    int32_t Minutes() const;
    Per per() const;
    bool chosen() const;  // a grown-up has chosen (the starting value no longer counts)
    // A grown-up's choice; a number of minutes that is not one of kChoices changes nothing.
    bool Choose(int32_t minutes, Per per);

    // Seconds of play, added to today's count and to this sitting's.
    void CountPlay(int32_t seconds);
    int32_t SecondsToday();
    int32_t SecondsThisSitting();
    // The count the chosen limit is measured against.
    int32_t SecondsCounted();

    // The limit is set, used up, and no grown-up has opened the board for now.
    bool Reached();
    // A grown-up passed the gate: the board stays open for the rest of this day (or sitting).
    void OpenForNow();
    bool OpenedForNow();

    // The local calendar day of a time in seconds since 1970 (UTC), counted in days since
    // 1970-01-01; times before 1970 count as that day, impossible ones too.
    static int32_t LocalDay(double utcSeconds);

private:
    // Brings the stored day and sitting up to now: a later day or a new sitting starts its count
    // at 0. Returns the day the count is of.
    int32_t Today();

    engine::KeyValueStore& store_;
    const engine::Clock& clock_;
    int32_t startingMinutes_;
};
