// The menu's own life (the drifting clouds, the breathing start button) rests while a card for
// grown-ups covers the menu behind its veil: nobody watches the sky then, and every step of it
// would redraw the veil and the card over it. It goes on where it stopped once the card is gone.
#pragma once

#include <vector>

#include "engine/world.h"

class RestBehindVeils : public engine::Component {
public:
    // ---- scene data
    std::vector<engine::GameObject*> Veils;  // any of them shown: the menu is covered
    std::vector<engine::Component*> Life;    // switched off while it is covered

    void OnFrame() override;

private:
    bool _resting = false;
};
