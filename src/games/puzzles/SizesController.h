// One group of the sizes game: its pieces fade into view one renderer after another, the group
// moves up to its playing height, and the pieces trade places and glide to their waiting slots.
#pragma once

#include <vector>

#include "engine/render.h"
#include "engine/world.h"

class RandomizeTargerts;

class SizesController : public engine::Component {
public:
    // ---- scene data
    std::vector<engine::GameObject*> _objects;        // the group's pieces (each a PickbleSizes)
    std::vector<engine::SpriteRenderer*> _objRenders;  // faded in by Show, in this order
    RandomizeTargerts* _randomizer = nullptr;          // its Targets are the waiting slots
    // The shapes on this group's bench, switched on when the group comes up: a bench shows no
    // shape before its own toys are in play, so no shape waits there looking like a toy of another
    // group (may be null).
    engine::GameObject* _shapes = nullptr;
    std::vector<float> _posX, _posY;                   // scratch lists of the shuffle
    bool IsFirst = false;                              // this group starts the game
    engine::GameObject* _tempGO = nullptr;             // scratch slot of the shuffle

    void OnStart() override;

    // The appearance: every renderer fades in over a second with a bubble; then the jump.
    engine::Routine Show();

private:
    engine::Routine Jump();
    engine::Routine SetTargets();
    void ShuffleObjects();
};
