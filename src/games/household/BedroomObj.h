// A thing of the bedroom-tidying game. Each kind answers a correct drop with its own sound; the
// things come in batches from the ingredient batch controller.
#pragma once

#include <cstdint>

#include "framework/Pickable.h"

class RandomizerIngredients;

class BedroomObj : public Pickable {
public:
    enum class ObjType : int32_t { pillow = 0, hat = 1, book = 2, bear = 3, shirt = 4 };

    // ---- scene data
    RandomizerIngredients* _randomizer = nullptr;
    engine::GameObject* _go = nullptr;  // holds the thing once placed
    ObjType _type = ObjType::pillow;

    void PlayPickSound() override;
    void NextStep() override;
    void EndTouchAnimation() override;
    void EndTouchAnimationMiss() override;

    // Shrinks the thing to nothing over five seconds; started by scene events.
    engine::Routine Hide();
};
