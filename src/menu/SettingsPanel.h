// The small settings panel: music on or off, sound effects on or off. Each switch picture shows
// full strength while its sound plays and half strength while it is off. The choice is stored and
// put into effect again whenever a scene with the panel starts.
#pragma once

#include "engine/widgets.h"
#include "engine/world.h"

class SettingsPanel : public engine::Component {
public:
    // ---- scene data
    engine::GameObject* _settingsPanel = nullptr;  // shown and hidden by Switch; hidden at start
    engine::Image* _musicImg = nullptr;
    engine::Image* _soundImg = nullptr;

    SettingsPanel();

    void OnStart() override;

    void Switch();
    void SetMusic();
    void SetSound();

    bool isOpen() const { return _isOpen; }
    bool musicOn() const { return _musicOn; }
    bool soundOn() const { return _soundOn; }

private:
    bool _isOpen = false;
    bool _musicOn = false;
    bool _soundOn = false;
};
