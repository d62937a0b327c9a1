// The small sound components: a button's click sound, sounds called from animation events, a
// scene's music, the win fanfare and a plain looping music player.
#pragma once

#include "core/SoundNames.h"
#include "engine/audio.h"
#include "engine/widgets.h"
#include "engine/world.h"

class ButtonPlaySound : public engine::Component {
public:
    SoundNames SoundForThisButton = SoundNames::buttonclick1;
    engine::Button* ButtonForPlaySound = nullptr;

    void OnStart() override;
    void OnDestroyed() override;
    void Clicked();

private:
    engine::Action ClickedAction();
};

// Its operations are called by name from animation events of the object's animations.
class AnimatorSoundsController : public engine::Component {
public:
    AnimatorSoundsController();
    void Laugh01();
    void FridgeClose();
    void PatchJump();
    void BoxOpen();
    void BoxClose();
    void ShopApplique();
    void DestroyApplique();
};

class GameSceneMusicManager : public engine::Component {
public:
    PlayListNames PlayList = PlayListNames::Music;
    void OnStart() override;
};

class WinSound : public engine::Component {
public:
    void PlayWinSound();
};

class AudioManager : public engine::Component {
public:
    engine::AudioClipPlayer* _musicSource = nullptr;
    void OnStart() override;
};
