/*
 * Registers two named operations on construction that set and clear the open flag.
 */
#include "games/household/FridgeController.h"

FridgeController::FridgeController() {
    DefineOperation("DoorOpened", [this] { IsOpened = true; });
    DefineOperation("DoorClosed", [this] { IsOpened = false; });
}
