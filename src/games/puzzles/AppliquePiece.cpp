/*
 * A piece drives its place's outline during a drag and uses the running score to tell when its
 * picture is complete. It then starts the picture's HideApplique, which vanishes the parts and
 * asks the controller for the next picture.
 */
#include "games/puzzles/AppliquePiece.h"

#include "core/MasterAudioMiniController.h"
#include "framework/MiniGameController.h"
#include "games/puzzles/Applique.h"

void AppliquePiece::OnCreate() {
    Pickable::OnCreate();
    BoundX = 4;
    BoundY = 4;
    // Not to be taken before the picture has split.
    if (_collider) _collider->enabled = false;
    // Looked up once for all the touch methods; it stays null without a place or a renderer, hence
    // their checks.
    _placeRender = _pickablePlace ? _pickablePlace->Get<engine::SpriteRenderer>() : nullptr;
}

void AppliquePiece::OnStart() { StartRoutine(CheckTutor(0)); }

void AppliquePiece::PlayPickSound() { PlaySoundIfPresent(SoundNames::paper); }

void AppliquePiece::TouchAnimation() {
    if (_placeRender) _placeRender->enabled = true;
}

void AppliquePiece::EndTouchAnimation() {
    if (_placeRender) _placeRender->enabled = false;
    PlaySoundIfPresent(SoundNames::correctly);
}

void AppliquePiece::EndTouchAnimationMiss() {
    // Only the outline needs resetting here, and the put-back path does just that.
    PutBackAnimation();
    PlaySoundIfPresent(SoundNames::error);
}

void AppliquePiece::PutBackAnimation() {
    if (_placeRender) _placeRender->enabled = false;
}

void AppliquePiece::NextStep() {
    int32_t next = 0;
    // The marks are running totals, so the second picture ends at 18, 11 points after the first.
    // The score must already include this drop.
    switch (MiniGameController::Score) {
        case 7: next = 1; break;
        case 18: next = 2; break;
        case 26: next = 3; break;
        case 34: next = 4; break;
        default: return;  // between the marks a drop only scores
    }
    if (_applique) _applique->StartRoutineOn(gameObject(), _applique->HideApplique(next));
}
