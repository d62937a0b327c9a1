// No game piece opens the fridge, so this swings the door open once the score has risen, as soon
// as the door stands shut again. The door's own animation then tells the fridge when it is open
// and when it has closed (its "DoorOpened" and "DoorClosed" events).
#pragma once

#include <cstdint>

#include "engine/animator.h"
#include "engine/world.h"
#include "games/household/FridgeController.h"

class FridgeDoorOpener : public engine::Component {
public:
    // ---- scene data
    FridgeController* _fridge = nullptr;
    engine::Animator* _door = nullptr;  // "Open": swings open, waits, shuts

    void OnStart() override;
    void OnFrame() override;

    int32_t seen() const { return _seen; }

private:
    int32_t _seen = 0;  // the score the door last answered
};
