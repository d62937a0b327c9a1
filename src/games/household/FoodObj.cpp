#include "games/household/FoodObj.h"

#include "core/MasterAudioMiniController.h"
#include "framework/MiniGameController.h"
#include "games/household/FridgeController.h"
#include "games/household/RandomizerFood.h"

void FoodObj::OnCreate() {
    Pickable::OnCreate();
    BoundX = 2;
    BoundY = 2;
    if (auto* r = gameObject().Get<engine::SpriteRenderer>()) Sprite = r->sprite;
}

void FoodObj::OnFrame() {
    Pickable::OnFrame();
    // The bubble shows whatever food is on offer right now.
    if (IsSet && !IsCollected && _bubbleFood) _bubbleFood->sprite = Sprite;
    if (_gameFood || !_fridge) return;
    if (_fridge->IsOpened) {
        if (_collider) _collider->enabled = false;
    } else if (IsCollected) {
        // Held inside the fridge even when the shelf it hangs under moves.
        if (_finalPos) gameObject().SetPosition(_finalPos->Position());
    } else if (_collider) {
        _collider->enabled = true;
    }
}

void FoodObj::PlayPickSound() { PlaySoundIfPresent(SoundNames::whoosh); }

void FoodObj::EndTouchAnimation() {
    if (_gameFood) {
        PlaySoundIfPresent(SoundNames::laugh01);
        PlaySoundIfPresent(SoundNames::jump);
    } else {
        PlaySoundIfPresent(SoundNames::magic_down_02);
    }
}

void FoodObj::EndTouchAnimationMiss() {
    PlaySoundIfPresent(_gameFood ? SoundNames::character_emote_sad : SoundNames::error);
}

void FoodObj::NextStep() {
    gameObject().SetParent(_go, true);
    // The bubble closes only if it still offers this food; another piece may have taken it over.
    if (_bubbleFood && _bubbleFood->sprite == Sprite) {
        if (_bubbleAnim) _bubbleAnim->SetTrigger("Off");
        PlaySoundIfPresent(SoundNames::collectitem);
        if (!_gameFood) PlaySoundIfPresent(SoundNames::refrigeratoropen);
    }
    if (MiniGameController::Score % 3 != 0) return;
    if (_randomizer) _randomizer->Eat();
    if (_gameFood) PlaySoundIfPresent(SoundNames::eat);
    if (MiniGameController::Score <= 14) {
        if (_bubbleFood) _bubbleFood->sprite = nullptr;
        if (_randomizer) _randomizer->SetThree(0.75f);
    }
}
