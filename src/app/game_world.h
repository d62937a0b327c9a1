// The game's world on the services a front-end hands in: the game's pictures put in the sprite
// catalogue and the game's scenes registered. Loading the first scene is left to the front-end.
#pragma once

#include <memory>

#include "engine/render.h"
#include "engine/world.h"

namespace app {

// `services` names everything but the sprites; they all must outlive the world.
std::unique_ptr<engine::World> MakeGameWorld(engine::Platform services, engine::SpriteCatalog& sprites);

}  // namespace app
