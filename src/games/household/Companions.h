// Companion renderers (a count, a figure drawn on a piece) lie one drawing step above their
// piece: 28 while it is dragged, 21 once placed, 22 after a miss.
#pragma once

#include <vector>

#include "engine/render.h"

inline void SetSortingOrder(const std::vector<engine::SpriteRenderer*>& renderers, int order) {
    for (auto* r : renderers)
        if (r) r->sortingOrder = order;
}
