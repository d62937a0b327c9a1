/*
 * Checks the veils each frame, but writes the components' enabled flags only when covered changes,
 * not on every frame.
 */
#include "menu/RestBehindVeils.h"

#include <algorithm>

void RestBehindVeils::OnFrame() {
    const bool covered =
        std::any_of(Veils.begin(), Veils.end(), [](engine::GameObject* v) { return v && v->activeInHierarchy(); });
    if (covered == _resting) return;
    _resting = covered;
    for (engine::Component* c : Life)
        if (c) c->enabled = !covered;
}
