// A patch of the patches game. Patches come in groups; each group's patches come out of its box
// one after another, and placing one opens the box for a second and sends the next one out.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/render.h"
#include "framework/Pickable.h"

class RandomizerPatches;

class PatchObj : public Pickable {
public:
    // ---- scene data
    int32_t GroupNum = 0;  // the patch's group: index into the batch controller's presenters
    RandomizerPatches* _randomizer = nullptr;
    std::vector<engine::SpriteRenderer*> _counter;  // drawn with the patch, one step above it
    engine::GameObject* _go = nullptr;              // holds the patch once placed
    engine::GameObject* _box = nullptr;             // the group's box, shown while it is open
    // The group's presenter is the inherited PickController.

    void OnStart() override;

    void PlayPickSound() override;
    void NextStep() override;
    void TouchAnimation() override;
    void EndTouchAnimation() override;
    void EndTouchAnimationMiss() override;
    void PutBackAnimation() override;

    // After `delay` seconds the group's box opens for a second, unless the group is used up.
    engine::Routine OpenBox(float delay);
};
