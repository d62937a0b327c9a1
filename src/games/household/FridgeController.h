// The fridge of the fridge form of the food game. Whether it stands open is driven by the scene:
// the fridge door's animation calls the named operations "DoorOpened" and "DoorClosed" as it
// swings, and the food pieces read IsOpened every frame.
#pragma once

#include "engine/world.h"

class FridgeController : public engine::Component {
public:
    FridgeController();

    bool IsOpened = false;  // true while the fridge door is open; set by the scene
};
