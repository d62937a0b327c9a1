// A piece of the counting game: a food picture drawn together with its count, dragged onto its
// target. The count pictures always lie one drawing step above the piece.
#pragma once

#include <vector>

#include "engine/render.h"
#include "framework/Pickable.h"

class RandomizerFoodCount;

class FoodCountObj : public Pickable {
public:
    // ---- scene data
    RandomizerFoodCount* _randomizer = nullptr;
    std::vector<engine::SpriteRenderer*> _counter;  // the count, drawn with the piece
    engine::GameObject* _go = nullptr;              // holds the piece once placed

    void PlayPickSound() override;
    void NextStep() override;
    void TouchAnimation() override;
    void EndTouchAnimation() override;
    void EndTouchAnimationMiss() override;
    void PutBackAnimation() override;
};
