// An ingredient of the kitchen games, dragged onto its place; after every third correct drop the
// ingredient batch controller brings the next batch.
#pragma once

#include "framework/Pickable.h"

class RandomizerIngredients;

class Ingredient : public Pickable {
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

// Shrinks an object's x and y scale to 0 over `seconds`, easing in from wherever it stands; its z
// scale is left alone. Run by the object itself.
engine::Routine ShrinkToNothing(engine::GameObject& obj, float seconds);
