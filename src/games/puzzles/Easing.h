// The eased approach every puzzle sequence moves by: each step the value closes the fraction f of
// the remaining way to its target, and the step with f = 1 lands exactly on it.
#pragma once

#include <algorithm>

#include "engine/math.h"

namespace puzzles {

inline float Approach(float value, float target, float f) {
    return f >= 1 ? target : value + (target - value) * f;
}

// Moves x and y toward the target's x and y; z is left alone.
inline engine::Vec3 ApproachXY(engine::Vec3 value, engine::Vec3 target, float f) {
    return {Approach(value.x, target.x, f), Approach(value.y, target.y, f), value.z};
}

// The fraction of a D-second approach after `elapsed` seconds.
inline float Fraction(float elapsed, float duration) {
    return duration > 0 ? std::min(1.0f, elapsed / duration) : 1.0f;
}

}  // namespace puzzles
