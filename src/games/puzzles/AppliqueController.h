// The applique game's row of pictures: exactly one is active at a time.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/world.h"

class AppliqueController : public engine::Component {
public:
    // ---- scene data
    std::vector<engine::GameObject*> _appliques;  // the pictures in play order; all but the first inactive

    void OnStart() override;

    // Activates picture num and deactivates the one before it.
    void ActivateApplique(int32_t num);
};
