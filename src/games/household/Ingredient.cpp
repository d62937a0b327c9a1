/*
 * Holds the kitchen piece's sounds and its hand-over to the holder, along with the shrinking
 * routine that other pieces share.
 */
#include "games/household/Ingredient.h"

#include <algorithm>

#include "core/MasterAudioMiniController.h"
#include "engine/math.h"
#include "games/household/RandomizerIngredients.h"

// The routine keeps a reference to the object across frames, so the object must outlive it.
engine::Routine ShrinkToNothing(engine::GameObject& obj, float seconds) {
    engine::Vec3 scale = obj.localScale;
    for (engine::Easing ease(seconds); !ease.done();) {
        const float f = ease.Step(obj.world().time().deltaTime);
        // Each step starts from the scale the last one reached, held in a local copy, so x and y
        // written by others meanwhile are overwritten, while z is read afresh.
        scale.x = engine::Approach(scale.x, 0, f);
        scale.y = engine::Approach(scale.y, 0, f);
        obj.localScale = {scale.x, scale.y, obj.localScale.z};
        co_await engine::NextFrame();
    }
}

void Ingredient::PlayPickSound() { PlaySoundIfPresent(SoundNames::clothing); }

void Ingredient::EndTouchAnimation() { PlaySoundIfPresent(SoundNames::magic_down_02); }

void Ingredient::EndTouchAnimationMiss() { PlaySoundIfPresent(SoundNames::error); }

void Ingredient::NextStep() {
    gameObject().SetParent(_go, true);
    if (_randomizer) _randomizer->ShowPickable();
}

engine::Routine Ingredient::Hide() { return ShrinkToNothing(gameObject(), 5); }
