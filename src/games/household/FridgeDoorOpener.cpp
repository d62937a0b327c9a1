#include "games/household/FridgeDoorOpener.h"

#include "framework/MiniGameController.h"

void FridgeDoorOpener::OnStart() { _seen = MiniGameController::Score; }

void FridgeDoorOpener::OnFrame() {
    const int32_t score = MiniGameController::Score;
    if (score < _seen) _seen = score;  // a new play started
    if (score == _seen || !_fridge || !_door) return;
    // Retriggering a swing half-way would take the half-open door as its rest pose, so a drop made
    // while the door is open waits for it to shut.
    if (_fridge->IsOpened) return;
    _door->SetTrigger("Open");
    _seen = score;
}
