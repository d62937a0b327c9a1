// A candidate piece of the matching game. The right one, dropped on its place, scores and lets
// the next main object in; after the fifth the fruits play and the last fakes go.
#pragma once

#include "engine/animator.h"
#include "framework/Pickable.h"

class ConformityController;

class PickableConformity : public Pickable {
public:
    // ---- scene data
    bool RightOne = false;  // the candidate that belongs to its main object
    ConformityController* _conformityController = nullptr;
    engine::Animator* _mainAnim = nullptr;  // gets "Fruits" when the game ends

    void OnCreate() override;

    void PlayPickSound() override;
    void EndTouchAnimation() override;
    void EndTouchAnimationMiss() override;
    void NextStep() override;
};
