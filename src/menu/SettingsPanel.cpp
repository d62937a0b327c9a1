/*
 * Switches music and sound and shows or hides the panel. The store holds 1 for off and 0 for on,
 * so a missing key reads as on. SetMusic and SetSound are toggles that change the audio, picture,
 * flag and store together, and OnStart runs each once to apply what was stored.
 */
#include "menu/SettingsPanel.h"

#include "core/MasterAudioMiniController.h"
#include "engine/store.h"

namespace {
constexpr float kOnAlpha = 1.0f;
constexpr float kOffAlpha = 0.5f;

void SetAlpha(engine::Image* img, float a) {
    if (img) img->SetAlpha(a);
}
}  // namespace

SettingsPanel::SettingsPanel() {
    DefineOperation("Switch", [this] { Switch(); });
    DefineOperation("SetMusic", [this] { SetMusic(); });
    DefineOperation("SetSound", [this] { SetSound(); });
}

void SettingsPanel::OnStart() {
    // Load each flag as the opposite of what is stored and flip it once: the flip puts the stored
    // choice into effect (volumes, picture, key) in one place.
    _musicOn = world().store().GetInt("music", 0) == 1;
    // A stored 1 has made the flag true, so this call takes the off branch and writes the same 1
    // back.
    SetMusic();
    _soundOn = world().store().GetInt("sound", 0) == 1;
    SetSound();
}

void SettingsPanel::SetMusic() {
    // With no audio controller the picture, flag and store still change.
    auto* audio = MasterAudioMiniController::Instance.get();
    if (_musicOn) {
        if (audio) audio->SetMusic(0);
        SetAlpha(_musicImg, kOffAlpha);
        _musicOn = false;
        world().store().SetInt("music", 1);
    } else {
        if (audio) audio->SetMusic(1);
        _musicOn = true;
        SetAlpha(_musicImg, kOnAlpha);
        world().store().SetInt("music", 0);
    }
}

void SettingsPanel::SetSound() {
    auto* audio = MasterAudioMiniController::Instance.get();
    if (_soundOn) {
        if (audio) audio->SetSound(0);
        SetAlpha(_soundImg, kOffAlpha);
        _soundOn = false;
        world().store().SetInt("sound", 1);
    } else {
        if (audio) audio->SetSound(1);
        _soundOn = true;
        SetAlpha(_soundImg, kOnAlpha);
        world().store().SetInt("sound", 0);
    }
}

void SettingsPanel::Switch() {
    // _isOpen starts false and is not read from the panel, so a panel visible at the start would
    // need two calls to hide.
    if (_isOpen) {
        if (_settingsPanel) _settingsPanel->SetActive(false);
        _isOpen = false;
    } else {
        if (_settingsPanel) _settingsPanel->SetActive(true);
        _isOpen = true;
    }
}
