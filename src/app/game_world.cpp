/*
 * Adds the sprites to the caller's catalogue, points its own copy of the services there, then
 * builds the world.
 */
#include "app/game_world.h"

#include "content/content.h"

namespace app {

std::unique_ptr<engine::World> MakeGameWorld(engine::Platform services, engine::SpriteCatalog& sprites) {
    content::AddSprites(sprites);
    services.sprites = &sprites;
    auto world = std::make_unique<engine::World>(services);
    content::RegisterScenes(*world);
    return world;
}

}  // namespace app
