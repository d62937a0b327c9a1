/*
 * Moves the count pictures between drawing orders as the piece is dragged, dropped, missed or put
 * back, and sounds the pick-up and the drop.
 */
#include "games/household/FoodCountObj.h"

#include "core/MasterAudioMiniController.h"
#include "games/household/Companions.h"
#include "games/household/RandomizerFoodCount.h"

void FoodCountObj::PlayPickSound() { PlaySoundIfPresent(SoundNames::whoosh); }

void FoodCountObj::TouchAnimation() { SetSortingOrder(_counter, 28); }

void FoodCountObj::EndTouchAnimation() {
    SetSortingOrder(_counter, 21);
    PlaySoundIfPresent(SoundNames::jump);
}

void FoodCountObj::EndTouchAnimationMiss() {
    SetSortingOrder(_counter, 22);
    PlaySoundIfPresent(SoundNames::error);
}

// Back where it was taken, the counter lies one step above the piece again.
void FoodCountObj::PutBackAnimation() {
    auto* own = gameObject().Get<engine::SpriteRenderer>();
    // A piece at order 5 puts its count at 6; without a renderer of its own, the fallback of 21
    // gives 22, the same order as after a miss.
    SetSortingOrder(_counter, (own ? own->sortingOrder : 21) + 1);
}

void FoodCountObj::NextStep() {
    gameObject().SetParent(_go, true);
    if (_randomizer) _randomizer->ShowPickable();
}
