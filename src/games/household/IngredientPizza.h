// An ingredient of the pizza game: like the kitchen ingredient, with a click when it is picked
// up and a hop after it lands.
#pragma once

#include "framework/Pickable.h"

class RandomizerIngredients;

class IngredientPizza : public Pickable {
public:
    // ---- scene data
    RandomizerIngredients* _randomizer = nullptr;
    engine::GameObject* _go = nullptr;  // holds the piece once placed

    void PlayPickSound() override;
    void NextStep() override;
    void EndTouchAnimation() override;
    void EndTouchAnimationMiss() override;

    // Shrinks the piece to nothing over five seconds; started by scene events.
    engine::Routine Hide();
};
