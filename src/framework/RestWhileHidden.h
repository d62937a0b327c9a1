// A character that waits out of sight (a friend behind the sofa) breathes only once it has come
// out: hidden, its breathing would redraw what covers it, a few times a second, for nobody.
#pragma once

#include "engine/animator.h"
#include "engine/world.h"

class RestWhileHidden : public engine::Component {
public:
    // ---- scene data
    engine::Animator* Life = nullptr;  // its breathing; off while it is at its hiding spot

    void OnStart() override;
    void OnFrame() override;

private:
    engine::Vec3 _hidingSpot{};
};
