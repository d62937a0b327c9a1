/*
 * Switches a carried thing between its resting scale and full size, and its place's outline
 * between orders 21 and 0. Both ways of ending a drag lower the outline, but only a miss goes back
 * to the resting scale.
 */
#include "games/household/RoomObj.h"

#include "core/MasterAudioMiniController.h"
#include "framework/PickableController.h"

void RoomObj::OnFrame() {
    Pickable::OnFrame();
    // A thing standing on its place is always shown at full size, whatever else scaled it.
    if (_pickablePlace && engine::Near(gameObject().Position(), _pickablePlace->Position()))
        gameObject().localScale = {1, 1, 1};
}

void RoomObj::SetOutlineOrder(int order) {
    // The kitchen flag wins even when an outline is assigned.
    if (!_isKitchen && _placeRender) _placeRender->sortingOrder = order;
}

void RoomObj::PlayPickSound() { PlaySoundIfPresent(SoundNames::click); }

void RoomObj::TouchAnimation() {
    gameObject().localScale = {1, 1, 1};
    SetOutlineOrder(21);
}

void RoomObj::EndTouchAnimation() {
    gameObject().localScale = {1, 1, 1};
    SetOutlineOrder(0);
    PlaySoundIfPresent(SoundNames::collectitem);
}

void RoomObj::EndTouchAnimationMiss() {
    // A miss shares the put-back path, so scale and outline are restored in one place.
    PutBackAnimation();
    PlaySoundIfPresent(SoundNames::error);
}

void RoomObj::PutBackAnimation() {
    gameObject().localScale = _startScale;
    SetOutlineOrder(0);
}

void RoomObj::NextStep() {
    // The next thing grows to this one's resting x scale: if this one rests at 0.6, the next is
    // asked for 0.6.
    if (PickController) PickController->StartRoutine(PickController->SetObject(0, _startScale.x));
}
