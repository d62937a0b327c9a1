/*
 * Decides at the start and on every frame whether a patch not yet collected can be touched.
 */
#include "games/household/PatchesWaitingGate.h"

#include "engine/render.h"

void PatchesWaitingGate::Apply() {
    for (Pickable* p : _patches) {
        if (!p || !p->_collider || p->IsCollected) continue;
        auto* r = p->gameObject().Get<engine::SpriteRenderer>();
        // An alpha of 0.99 still keeps the collider off, as does a missing sprite renderer.
        p->_collider->enabled = p->IsSet && r && r->color.a >= 1.0f;
    }
}
