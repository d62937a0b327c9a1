#include "games/household/Ingredient.h"

#include <algorithm>

#include "core/MasterAudioMiniController.h"
#include "games/household/RandomizerIngredients.h"

engine::Routine ShrinkToNothing(engine::GameObject& obj, float seconds) {
    engine::Vec3 scale = obj.localScale;
    float t = 0;
    while (t < seconds) {
        t += obj.world().time().deltaTime;
        float f = std::min(1.0f, t / seconds);
        scale.x += (0 - scale.x) * f;
        scale.y += (0 - scale.y) * f;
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
