// The counting game's batch controller: after every third correct drop the columns and the
// targets trade places, and every presenter sends its next piece flying to a spot above its
// column. The birds-and-fishes game uses it the same way.
#pragma once

#include <cstdint>
#include <vector>

#include "games/household/Randomizer.h"

class PickableController;

class RandomizerFoodCount : public Randomizer {
public:
    // ---- scene data; index i of each array belongs to column i of _objects
    std::vector<PickableController*> _spawners;
    std::vector<engine::GameObject*> _targets;
    // Swap slot of the target shuffle (the columns use the one of Randomizer).
    engine::GameObject* _tempGO = nullptr;

    void OnStart() override;

    // Brings the next batch, but only when the score is a multiple of 3.
    void ShowPickable();
    // The targets trade places by the same rule as the columns.
    void ShuffleTargets();
    // Every presenter grows a random piece of its own to scale `posY`; bound to scene events.
    void SetThree(float posY);

    int32_t counter() const { return _counter; }

private:
    int32_t _counter = 0;  // number of the next batch
};
