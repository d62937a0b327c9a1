/*
 * Rewrites the x and y scale of collected foods every frame, keeping z; other foods are left
 * alone.
 */
#include "games/household/FridgeShelfKeeper.h"

void FridgeShelfKeeper::OnFrame() {
    for (Pickable* food : _foods) {
        if (!food || !food->IsCollected) continue;
        engine::Vec3& s = food->gameObject().localScale;
        s = {_shelfScale, _shelfScale, s.z};
    }
}
