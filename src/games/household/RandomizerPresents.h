// The presents game's batch controller: a batch at the start and after every third correct drop
// up to the sixth. Each batch the columns trade places, then every box brings one present: the
// one with the batch's number (SameObjects) or a random one of its own.
#pragma once

#include <vector>

#include "games/household/Randomizer.h"

class PickableController;

class RandomizerPresents : public Randomizer {
public:
    // ---- scene data
    bool SameObjects = false;                      // every box brings present number `num`
    std::vector<PickableController*> _presentBox;  // one per column of _objects

    void OnStart() override;

    // Starts batch number `num`; random presents grow to scale `posY`.
    void SetThree(float posY, int num);
};
