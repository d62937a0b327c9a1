// The matching game's order of play: the main objects come to their rest point one after another,
// each bringing its candidate pieces out with it.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/world.h"

class ConformityMain;

class ConformityController : public engine::Component {
public:
    // ---- scene data
    std::vector<ConformityMain*> _mainObj;       // in play order
    engine::GameObject* _target = nullptr;       // where every main object comes to rest
    std::vector<engine::GameObject*> _lastFakes;  // hidden when the game ends

    void OnStart() override;

    // Closes main object num - 1 (if any), waits, then slides main object num in.
    engine::Routine MoveMain(int32_t num, float delay);
    void HideLast();
};
