/*
 * Gives a dragged piece its sounds and brings in later groups at fixed scores. NextStep reads the
 * shared score and starts the chosen group's Show, which then carries on through that group's own
 * routines.
 */
#include "games/puzzles/PickbleSizes.h"

#include "core/MasterAudioMiniController.h"
#include "framework/MiniGameController.h"
#include "games/puzzles/SizesController.h"

void PickbleSizes::OnCreate() {
    Pickable::OnCreate();
    BoundX = 3;
    BoundY = 3;
}

void PickbleSizes::PlayPickSound() { PlaySoundIfPresent(SoundNames::whoosh); }

void PickbleSizes::EndTouchAnimation() {
    switch (_type) {
        case ObjType::ball: PlaySoundIfPresent(SoundNames::bounce); break;
        case ObjType::present: PlaySoundIfPresent(SoundNames::box); break;
        case ObjType::pyramid: PlaySoundIfPresent(SoundNames::pyramid); break;
    }
}

void PickbleSizes::EndTouchAnimationMiss() { PlaySoundIfPresent(SoundNames::error); }

void PickbleSizes::NextStep() {
    // The last piece of a group calls in the next one; its appearance is run by this piece.
    auto bring = [this](size_t group) {
        // A short list or an empty slot means that no group comes in.
        if (group >= _groupController.size() || !_groupController[group]) return;
        SizesController* next = _groupController[group];
        next->StartRoutineOn(gameObject(), next->Show());
    };
    // Equality keeps a group from being called again at 6 or 7. Index 0 is not requested here,
    // since a group with IsFirst shows itself in SizesController::OnStart.
    if (MiniGameController::Score == 5) bring(1);
    if (MiniGameController::Score == 10) bring(2);
}
