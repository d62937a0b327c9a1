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

    void OnFrame() override;
};
