// One presenter per character of the food game: its pieces are the foods that may be offered to
// that character.
#pragma once

#include "framework/PickableController.h"

class Food : public PickableController {
public:
    using PickableController::SetObject;

    // After `delay` seconds one random food of this character that is not yet placed grows to
    // scale `posY`.
    engine::Routine SetObject(float delay, float posY) override;

    // Lets food number `num` play its eating animation; bound to scene events.
    void EatFood(int num);
};
