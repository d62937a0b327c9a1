/*
 * Ties sounds and music to what happens on scene objects: a button click, an animation event, a
 * win, or the start of a scene. Sound effects go through PlaySoundIfPresent, so they are dropped
 * when no audio facade is kept, while scene music asks the world's mixer directly and the looping
 * player drives its own source.
 */
#include "core/AudioComponents.h"

#include "core/MasterAudioMiniController.h"

// Built afresh for both adding and removing, so the two calls carry the same owner and the same
// name, "Clicked".
engine::Action ButtonPlaySound::ClickedAction() { return {this, "Clicked", [this] { Clicked(); }}; }

void ButtonPlaySound::OnStart() {
    // On an object without a Button this leaves the pointer null, and OnDestroyed then has nothing
    // to undo.
    ButtonForPlaySound = gameObject().Get<engine::Button>();
    if (!ButtonForPlaySound) return;
    ButtonForPlaySound->AddListener(ClickedAction());
}

void ButtonPlaySound::OnDestroyed() {
    // The button may be destroyed before this component, so the pointer is checked with the world
    // before it is used.
    if (ButtonForPlaySound && world().IsLive(ButtonForPlaySound)) ButtonForPlaySound->RemoveListener(ClickedAction());
}

void ButtonPlaySound::Clicked() { PlaySoundIfPresent(SoundForThisButton); }

AnimatorSoundsController::AnimatorSoundsController() {
    // These texts are the names an animation event must carry: Animator::Advance hands an event's
    // operation to SendOperation on its object.
    DefineOperation("Laugh01", [this] { Laugh01(); });
    DefineOperation("FridgeClose", [this] { FridgeClose(); });
    DefineOperation("PatchJump", [this] { PatchJump(); });
    DefineOperation("BoxOpen", [this] { BoxOpen(); });
    DefineOperation("BoxClose", [this] { BoxClose(); });
    DefineOperation("ShopApplique", [this] { ShopApplique(); });
    DefineOperation("DestroyApplique", [this] { DestroyApplique(); });
}

void AnimatorSoundsController::Laugh01() { PlaySoundIfPresent(SoundNames::laugh01); }
void AnimatorSoundsController::FridgeClose() { PlaySoundIfPresent(SoundNames::refrigeratorclose); }
void AnimatorSoundsController::PatchJump() { PlaySoundIfPresent(SoundNames::jump); }
void AnimatorSoundsController::BoxOpen() { PlaySoundIfPresent(SoundNames::box_open); }
void AnimatorSoundsController::BoxClose() { PlaySoundIfPresent(SoundNames::box_close); }
void AnimatorSoundsController::ShopApplique() { PlaySoundIfPresent(SoundNames::magic_puzzle_01); }
void AnimatorSoundsController::DestroyApplique() { PlaySoundIfPresent(SoundNames::magic_puzzle_02); }

void GameSceneMusicManager::OnStart() {
    if (!world().mixer().IsPresent()) return;
    world().mixer().StartPlaylist(PlayListName(PlayList));
}

void WinSound::PlayWinSound() {
    // The facade is looked up before each of the three sounds.
    PlaySoundIfPresent(SoundNames::fireworks);
    PlaySoundIfPresent(SoundNames::welldone);
    PlaySoundIfPresent(SoundNames::victory);
}

void AudioManager::OnStart() {
    if (!_musicSource) return;
    // Set before Play so that the clip starts out looping.
    _musicSource->loop = true;
    _musicSource->Play();
}
