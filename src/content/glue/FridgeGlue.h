// Two small helpers of the fridge scene.
//
// FridgeDoorOpener: no game piece opens the fridge, so this swings the door open once the score
// has risen, as soon as the door stands shut again. The door's own animation then tells the
// fridge when it is open and when it has closed (its "DoorOpened" and "DoorClosed" events).
//
// FridgeShelfKeeper: a food is grown big enough for a small hand on the counter, but fifteen of
// them must fit inside the fridge, so a food that has gone in is kept at shelf size. Animation
// clips cannot do this for good, because the munch that follows every third food would restart
// the shrink from the food's full size.
//
// Kept in this header so the scene library needs no build change for them.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/animator.h"
#include "engine/world.h"
#include "framework/MiniGameController.h"
#include "framework/Pickable.h"
#include "games/household/FridgeController.h"

class FridgeDoorOpener : public engine::Component {
public:
    // ---- scene data
    FridgeController* _fridge = nullptr;
    engine::Animator* _door = nullptr;  // "Open": swings open, waits, shuts

    void OnStart() override { _seen = MiniGameController::Score; }

    void OnFrame() override {
        const int32_t score = MiniGameController::Score;
        if (score < _seen) _seen = score;  // a new play started
        if (score == _seen || !_fridge || !_door) return;
        // Retriggering a swing half-way would take the half-open door as its rest pose, so a
        // drop made while the door is open waits for it to shut.
        if (_fridge->IsOpened) return;
        _door->SetTrigger("Open");
        _seen = score;
    }

    int32_t seen() const { return _seen; }

private:
    int32_t _seen = 0;  // the score the door last answered
};

class FridgeShelfKeeper : public engine::Component {
public:
    // ---- scene data
    std::vector<Pickable*> _foods;
    float _shelfScale = 0;  // local scale x and y of a food once it is in the fridge

    void OnFrame() override {
        for (Pickable* food : _foods) {
            if (!food || !food->IsCollected) continue;
            engine::Vec3& s = food->gameObject().localScale;
            s = {_shelfScale, _shelfScale, s.z};
        }
    }
};
