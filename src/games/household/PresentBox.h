// A present box: the presenter of the presents game, bringing its own presents.
#pragma once

#include "framework/PickableController.h"

class PresentBox : public PickableController {
public:
    using PickableController::SetObject;
    using PickableController::ShowPickable;

    engine::Routine SetObject(float delay, float posY) override;
    engine::Routine ShowPickable(float endScale, int Num) override;
};
