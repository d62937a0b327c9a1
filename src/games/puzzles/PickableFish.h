// A fish or a bird of the birds-and-fishes game: dragged to its place, it lands with a splash or a
// hop and stays with the scene part that holds it; every third landing brings the next three.
#pragma once

#include "framework/Pickable.h"

class RandomizerFoodCount;

class PickableFish : public Pickable {
public:
    // ---- scene data
    RandomizerFoodCount* _randomizer = nullptr;
    engine::GameObject* _go = nullptr;  // holds the piece once placed
    bool _isFish = false;

    void PlayPickSound() override;
    void EndTouchAnimation() override;
    void EndTouchAnimationMiss() override;
    void NextStep() override;
};
