// The patches scene's controller: the usual mini-game controller, plus the chair that rocks from
// the start and freezes in its pose when the first patches come out.
#pragma once

#include "engine/animator.h"
#include "framework/MiniGameController.h"

class MiniGameControllerPatches : public MiniGameController {
public:
    // ---- scene data
    engine::Animator* _chairAnim = nullptr;

    void OnCreate() override;
    void OnStart() override;

private:
    engine::Routine StopChair();
};
