/*
 * Gives a bedroom thing its sounds for pick-up, drop and miss, then hands a placed thing to its
 * holder and asks the batch controller for more.
 */
#include "games/household/BedroomObj.h"

#include "core/MasterAudioMiniController.h"
#include "games/household/Ingredient.h"
#include "games/household/RandomizerIngredients.h"

void BedroomObj::PlayPickSound() { PlaySoundIfPresent(SoundNames::click); }

void BedroomObj::EndTouchAnimation() {
    // There is no default case, so a value outside the listed kinds makes no sound.
    switch (_type) {
        case ObjType::pillow: PlaySoundIfPresent(SoundNames::clothing); break;
        case ObjType::hat: PlaySoundIfPresent(SoundNames::cap); break;
        case ObjType::book: PlaySoundIfPresent(SoundNames::book); break;
        case ObjType::bear: PlaySoundIfPresent(SoundNames::toy); break;
        // The shirt's rustle is the pyramid clatter on purpose, not the nightie sound.
        case ObjType::shirt: PlaySoundIfPresent(SoundNames::pyramid); break;
    }
}

void BedroomObj::EndTouchAnimationMiss() { PlaySoundIfPresent(SoundNames::error); }

void BedroomObj::NextStep() {
    gameObject().SetParent(_go, true);
    // Without a batch controller the thing is still handed to its holder; just no further batch is
    // asked for.
    if (_randomizer) _randomizer->ShowPickable();
}

engine::Routine BedroomObj::Hide() { return ShrinkToNothing(gameObject(), 5); }
