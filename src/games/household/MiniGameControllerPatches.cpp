#include "games/household/MiniGameControllerPatches.h"

void MiniGameControllerPatches::OnCreate() { Score = 0; }

void MiniGameControllerPatches::OnStart() {
    MiniGameController::OnStart();
    StartRoutine(StopChair());
}

engine::Routine MiniGameControllerPatches::StopChair() {
    co_await engine::Wait{3};
    // Switched off, the animator leaves the chair in the pose it reached.
    if (_chairAnim) _chairAnim->enabled = false;
}
