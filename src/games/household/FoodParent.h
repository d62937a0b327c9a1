// Lets a row of objects trade places along x when the scene starts, and has the presenter of each
// of them bring one piece.
#pragma once

#include <vector>

#include "engine/world.h"

class PickableController;

class FoodParent : public engine::Component {
public:
    // ---- scene data; entry i of _presentsBox belongs to _presents[i]
    std::vector<engine::GameObject*> _presents;
    std::vector<PickableController*> _presentsBox;
    engine::GameObject* _tempGO = nullptr;  // swap slot
    std::vector<float> _posX;               // recorded world x per slot

    void OnStart() override;

    // Shuffles the row along x, then every presenter brings one piece toward scale -11.
    void ShufflePresents();
    // Every presenter brings one piece toward scale -11; bound to scene events.
    void SetThree();
};
