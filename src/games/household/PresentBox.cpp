/*
 * Both overrides pass straight to PickableController, so a present box behaves like any plain
 * presenter.
 */
#include "games/household/PresentBox.h"

engine::Routine PresentBox::SetObject(float delay, float posY) { return PickableController::SetObject(delay, posY); }

engine::Routine PresentBox::ShowPickable(float endScale, int Num) {
    return PickableController::ShowPickable(endScale, Num);
}
