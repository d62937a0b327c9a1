// Gives a panel a little pop every time it is shown, however it is shown (a component switching
// it on, a control, the start of its scene). The panel comes back at its true size even when it
// was hidden half-way through the last pop.
#pragma once

#include <string>

#include "engine/animator.h"
#include "engine/world.h"

class PopOnShow : public engine::Component {
public:
    // ---- scene data
    engine::Animator* animator = nullptr;  // the panel's animator
    std::string trigger;                   // its pop clip

    void OnCreate() override;
    void OnActivate() override;

private:
    engine::Vec3 _restScale{1, 1, 1};
};
