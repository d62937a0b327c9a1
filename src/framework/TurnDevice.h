// A phone held upright would shrink the play area across its narrow width until the pieces are
// too small to grab. On a portrait screen narrower than 10:16 the game waits behind a full-screen
// picture of a device turning sideways, with its time stopped and touches held off, and goes on
// where it was once the screen is turned. Tablets held upright (10:16 and wider) play normally.
#pragma once

#include "engine/world.h"

class TurnDevice : public engine::Component {
public:
    static constexpr float kNarrowest = 10.0f / 16.0f;  // width / height

    // ---- scene data
    engine::GameObject* _picture = nullptr;  // shown while the device must turn; hidden otherwise
    engine::GameObject* _device = nullptr;   // the part of the picture that rocks to show the turn

    void OnStart() override;
    void OnFrame() override;
    void OnDestroyed() override;
    bool showing() const { return _showing; }
    // Something that fills the screen and needs no turning (the goodnight picture) is showing:
    // the picture stays away until it is gone.
    void StandAside(bool on);
    static bool MustTurn(int screenW, int screenH);

private:
    void Show(bool on);
    bool Wanted() const;
    bool _showing = false;
    bool _aside = false;
    float _timeScale = 1;
    int _screenSeen = -1;
};
