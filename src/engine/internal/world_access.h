// The door from the engine's own components (renderers, colliders, cameras, animators) to the
// world's registries. Only sources under engine/ include this.
#pragma once

#include "engine/world.h"

namespace engine {

struct WorldAccess {
    static void Register(World& w, Drawable* d) { w.RegisterDrawable(d); }
    static void Register(World& w, BoxCollider* c) { w.RegisterCollider(c); }
    static void Register(World& w, Animator* a) { w.RegisterAnimator(a); }
    static void Register(World& w, Camera* c) { w.RegisterCamera(c); }
};

}  // namespace engine
