/*
 * Supplies the sounds of a dragged piece, with _isFish choosing the landing sound, and reports the
 * finished placement to the randomizer.
 */
#include "games/puzzles/PickableFish.h"

#include "core/MasterAudioMiniController.h"
#include "games/household/RandomizerFoodCount.h"

void PickableFish::PlayPickSound() { PlaySoundIfPresent(SoundNames::whoosh); }

void PickableFish::EndTouchAnimation() { PlaySoundIfPresent(_isFish ? SoundNames::water : SoundNames::jump); }

void PickableFish::EndTouchAnimationMiss() { PlaySoundIfPresent(SoundNames::error); }

void PickableFish::NextStep() {
    // Without a _go the piece keeps its parent; ShowPickable is called either way.
    if (_go) gameObject().SetParent(_go, true);
    if (_randomizer) _randomizer->ShowPickable();
}
