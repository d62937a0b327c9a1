// The kitchen and bedroom batch controller: batch k brings item number k of every column, grown
// to `_scale`; a new batch follows every third correct drop, after the columns trade places.
#pragma once

#include <cstdint>
#include <vector>

#include "games/household/Randomizer.h"

class PickableController;

class RandomizerIngredients : public Randomizer {
public:
    // ---- scene data
    float _scale = 0;                              // end scale (x and y) of a brought item
    std::vector<PickableController*> _spawners;  // one per column of _objects

    void OnStart() override;

    // Brings the next batch, but only when the score is a multiple of 3.
    void ShowPickable();
    // Every column grows a random item of its own to scale `posY`; bound to scene events.
    void SetThree(float posY);

    int32_t counter() const { return _counter; }

private:
    int32_t _counter = 0;  // number of the next batch
};
