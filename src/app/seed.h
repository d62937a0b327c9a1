// The seed of a run's random numbers when none is given: taken from the clock, whatever the clock
// says. A clock set before 1970 reads negative and one past 2262 reads more than a 64-bit count of
// microseconds holds, so the reading is never converted to an integer; its bits are the seed.
#pragma once

#include <cstdint>

namespace app {

// (The builtin behind std::bit_cast, which the browser build's C++ library does not have yet.)
constexpr uint64_t SeedFromClock(double utcSeconds) { return __builtin_bit_cast(uint64_t, utcSeconds); }

}  // namespace app
