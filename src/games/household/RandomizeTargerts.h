// Shuffles a list of target slots once when its scene starts, by the same rule as the batch
// controllers' columns.
#pragma once

#include <vector>

#include "engine/world.h"

class RandomizeTargerts : public engine::Component {
public:
    // ---- scene data
    std::vector<float> PosX;                    // recorded local x per slot
    std::vector<float> PosY;                    // recorded local y per slot
    std::vector<engine::GameObject*> Targets;   // the objects that trade places
    engine::GameObject* _tempGO = nullptr;       // swap slot

    void OnStart() override;

    void ShuffleTargets();
};
