// A food is grown big enough for a small hand on the counter, but fifteen of them must fit inside
// the fridge, so a food that has gone in is kept at shelf size. Animation clips cannot do this for
// good, because the munch that follows every third food would restart the shrink from the food's
// full size.
#pragma once

#include <vector>

#include "engine/world.h"
#include "framework/Pickable.h"

class FridgeShelfKeeper : public engine::Component {
public:
    // ---- scene data
    std::vector<Pickable*> _foods;
    float _shelfScale = 0;  // local scale x and y of a food once it is in the fridge

    void OnFrame() override;
};
