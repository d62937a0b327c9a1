// A piece of the doors game. It comes out of the box; while the child carries it near its place
// the place's door stands open (a fridge door creaks for food), and it shuts again as soon as
// the piece moves away. Dropped on its place, the door shuts a second later and the box brings
// the next piece.
#pragma once

#include "engine/render.h"
#include "framework/Pickable.h"

class SpawnerBox;

class SpawnObj : public Pickable {
public:
    SpawnObj();

    // ---- scene data
    SpawnerBox* _box = nullptr;
    engine::SpriteRenderer* _doorOpened = nullptr;
    engine::SpriteRenderer* _doorClosed = nullptr;
    bool _food = false;  // food: opening the door plays the fridge sound

    void OnCreate() override;

    void NextStep() override;
    void NearPlaceAnimation() override;
    void FarPlaceAnimation() override;
    void EndTouchAnimation() override;
    void EndTouchAnimationMiss() override;

    // Shows the door closed; also callable by name ("CloseDoor").
    void CloseDoor();

    bool closed() const { return _closed; }

private:
    bool _closed = false;  // the door is shown closed
};
