// The food scene's own controller: opens the characters' bubbles one after another when the
// scene starts, and lets a control of the scene load another scene.
#pragma once

#include <vector>

#include "engine/animator.h"
#include "engine/world.h"

class FoodGameController : public engine::Component {
public:
    // ---- scene data
    std::vector<engine::Animator*> _animBubbles;  // opened in this order, one per second

    void OnStart() override;

    // Loads scene `num` at once; bound to a control of the scene.
    void LoadScene(int num);
    // Fires "On" on every bubble in turn, a second apart.
    engine::Routine FirstLaunch();
};
