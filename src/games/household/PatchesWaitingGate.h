// The patches wait inside their sewing boxes, drawn fully transparent until they fly out; a
// waiting patch would still answer a touch on its box, and a child could drag it out unseen. So a
// patch can be picked up only once it has flown out and shows in full (the flight ends with it
// exactly opaque), and never again once it is sewn on.
#pragma once

#include <vector>

#include "engine/world.h"
#include "framework/Pickable.h"

class PatchesWaitingGate : public engine::Component {
public:
    // ---- scene data
    std::vector<Pickable*> _patches;

    void OnStart() override { Apply(); }
    void OnFrame() override { Apply(); }

private:
    void Apply();
};
