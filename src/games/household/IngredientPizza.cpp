/*
 * Gives the pizza piece its sounds, and once placed moves it under its holder before asking the
 * batch controller for more. The shrinking is the kitchen ingredient's.
 */
#include "games/household/IngredientPizza.h"

#include "core/MasterAudioMiniController.h"
#include "games/household/Ingredient.h"
#include "games/household/RandomizerIngredients.h"

void IngredientPizza::PlayPickSound() { PlaySoundIfPresent(SoundNames::click); }

void IngredientPizza::EndTouchAnimation() {
    // Both sounds are requested in one call, with no wait between them.
    PlaySoundIfPresent(SoundNames::magic_down_02);
    PlaySoundIfPresent(SoundNames::jump);
}

void IngredientPizza::EndTouchAnimationMiss() { PlaySoundIfPresent(SoundNames::error); }

void IngredientPizza::NextStep() {
    gameObject().SetParent(_go, true);
    if (_randomizer) _randomizer->ShowPickable();
}

engine::Routine IngredientPizza::Hide() { return ShrinkToNothing(gameObject(), 5); }
