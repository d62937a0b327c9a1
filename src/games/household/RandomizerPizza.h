// The pizza game's opening: when the scene starts the fridge opens and the first batch of
// ingredients grows in; later batches come from the ingredient batch controller its pieces name.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/animator.h"
#include "games/household/Randomizer.h"

class PickableController;

class RandomizerPizza : public Randomizer {
public:
    // ---- scene data
    std::vector<PickableController*> _spawners;  // one per column of _objects
    engine::Animator* _fridgeAnim = nullptr;       // "Open"

    void OnStart() override;

    // Opens the fridge and brings the next batch, at a multiple of 3 up to a score of 20.
    void ShowPickable();
    // Every column grows a random item of its own to scale `posY`; bound to scene events.
    void SetThree(float posY);

    int32_t counter() const { return _counter; }

private:
    int32_t _counter = 0;  // number of the next batch
};
