/*
 * Answers the events of a dragged candidate with sounds and drives the game's progress. NextStep
 * reads the shared score to choose between the next main object and the ending.
 */
#include "games/puzzles/PickableConformity.h"

#include "core/MasterAudioMiniController.h"
#include "framework/MiniGameController.h"
#include "games/puzzles/ConformityController.h"

void PickableConformity::OnCreate() {
    Pickable::OnCreate();
    // Assigned after the base call, so nothing done there can overwrite these bounds.
    BoundX = 4;
    BoundY = 4;
}

void PickableConformity::PlayPickSound() { PlaySoundIfPresent(SoundNames::whoosh); }

void PickableConformity::EndTouchAnimation() { PlaySoundIfPresent(SoundNames::collectitem); }

void PickableConformity::EndTouchAnimationMiss() { PlaySoundIfPresent(SoundNames::error); }

void PickableConformity::NextStep() {
    const int32_t score = MiniGameController::Score;
    // The score doubles as the next index: 1 runs MoveMain(1, 4.5f), which closes object 0 and
    // brings in object 1, while 5 goes on to the ending.
    if (score <= 4) {
        // Run by this piece, which stays on its place until the next main object is in.
        if (_conformityController)
            _conformityController->StartRoutineOn(gameObject(), _conformityController->MoveMain(score, 4.5f));
        return;
    }
    if (_mainAnim) _mainAnim->SetTrigger("Fruits");
    if (_conformityController) _conformityController->HideLast();
}
