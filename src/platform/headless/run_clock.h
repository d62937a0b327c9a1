// The device clock of a headless run. Until it is set it is the system's clock. Once set (with
// --clock at the start, or by a "T clock WHEN" line of the input script) it reads what it was set
// to plus the game time since, so a run that sets it plays out the same way every time, and a
// test can put the device in 1970 or in 2039, or turn its clock back in the middle of a game.
#pragma once

#include <optional>
#include <string>

#include "engine/services.h"

namespace platform {

class RunClock final : public engine::Clock {
public:
    // From game time `gameTime` on, the clock reads `utcSeconds` plus the game time since.
    void Set(double utcSeconds, double gameTime);
    // The runner, before each frame: the game time that frame will have.
    void Advance(double gameTime) { gameTime_ = gameTime; }
    bool set() const { return setTo_.has_value(); }

    int LocalYear() const override;
    double UtcNow() const override;

private:
    engine::SystemClock system_;
    std::optional<double> setTo_;
    double setAt_ = 0, gameTime_ = 0;
};

// The earliest and latest times a clock may be set to: the years 1 to 9999.
inline constexpr double kEarliestClock = -62135596800.0;  // 0001-01-01T00:00:00
inline constexpr double kLatestClock = 253402300799.0;    // 9999-12-31T23:59:59

// A time as --clock and the input script take it: seconds since 1970-01-01 00:00 UTC (negative
// before, a fraction allowed), or a UTC date and time, 2039-01-19 or 2039-01-19T03:14:08. Nothing
// when it is neither, or outside the years 1 to 9999.
std::optional<double> ParseClockTime(const std::string& text);

}  // namespace platform
