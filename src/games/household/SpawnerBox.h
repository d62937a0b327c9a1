// The box of the doors game: brings its first piece when the scene starts and one more after
// every correct drop, each with a pop as it is asked.
#pragma once

#include "framework/PickableController.h"

class SpawnerBox : public PickableController {
public:
    using PickableController::SetObject;

    // Unlike other presenters the box keeps no piece counts; it only brings pieces at random.
    void OnStart() override;

    // Pops, then after `delay` seconds grows a random unplaced piece to scale `posY`.
    engine::Routine SetObject(float delay, float posY) override;
};
