// A present of the presents game, optionally with a figure drawn on it, dragged onto its place.
// Every third correct drop, up to the sixth batch, the present boxes bring a new batch.
#pragma once

#include "engine/render.h"
#include "framework/Pickable.h"

class RandomizerPresents;

class Present : public Pickable {
public:
    // ---- scene data
    RandomizerPresents* _randomizer = nullptr;
    engine::SpriteRenderer* _figure = nullptr;  // drawn one step above the present; may be absent
    engine::GameObject* _go = nullptr;          // holds the present once placed

    void NextStep() override;
    void PlayPickSound() override;
    void TouchAnimation() override;
    void EndTouchAnimation() override;
    void EndTouchAnimationMiss() override;
    void PutBackAnimation() override;
};
