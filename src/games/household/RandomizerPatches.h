// The patches game's batch controller: three seconds after the start the first patch of every
// group flies out to its column; after that, each placed patch sends out the next one of its
// group. Columns and targets trade places before every flight.
#pragma once

#include <cstdint>
#include <vector>

#include "games/household/Randomizer.h"

class PickableController;

class RandomizerPatches : public Randomizer {
public:
    // ---- scene data; indexed by group number
    std::vector<PickableController*> _spawners;
    std::vector<engine::GameObject*> _targets;
    // Swap slot of the target shuffle (the columns use the one of Randomizer).
    engine::GameObject* _tempGO = nullptr;

    int32_t PatchGroup = 0;  // the group whose next patch comes out; set by the patch just placed

    void OnStart() override;

    // The opening batch: after 3 s patch 0 of every group flies out.
    engine::Routine ShowPickable();
    // On the next frame the next patch of group PatchGroup flies out.
    engine::Routine ShowOne();
    // The targets trade places by the same rule as the columns.
    void ShuffleTargets();
    // Every group grows a random patch of its own to scale `posY`; bound to scene events.
    void SetThree(float posY);

    int32_t counter() const { return _counter; }

private:
    int32_t _counter = 0;  // opening batches started so far
};
