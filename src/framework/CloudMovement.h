// Drifts a piece of scenery steadily along its own axes and wraps it from the right edge of the sky
// back to the left, so the sky is never still.
#pragma once

#include "engine/math.h"
#include "engine/world.h"

class CloudMovement : public engine::Component {
public:
    // ---- scene data (defaults a scene may override)
    float _speed = 100;           // distance per second
    engine::Vec3 _dir{1, 0, 0};   // direction of travel in the object's own axes
    // 0: moves every frame. Otherwise it moves on the beats of the game's shared clock of this
    // rate (engine::Time::Beat), by the whole way since its last move: a sky of several clouds
    // then changes on a few frames a second, all on the same ones, and the others draw nothing.
    float StepsPerSecond = 0;

    void OnFrame() override;

private:
    float _owed = 0;  // frame time not yet drifted, between beats
};
