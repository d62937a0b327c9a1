// Which scene index holds which scene. Scene index N of a mini-game is its GameType value.
#include "content/content.h"
#include "content/scenes/scenes.h"

namespace content {

void RegisterScenes(engine::World& world) {
    using namespace scenes;
    const engine::SceneBuilder table[] = {Menu,       Geometry,   Clothes, Count,       Windows, Applique,
                                  Room,       KitchenBath, Sizes,  Fridge,      Conformity,
                                  Patches,    BirdsFishes, Bedroom, Food,       Kitchen};
    for (int i = 0; i < 16; ++i) world.RegisterScene(i, table[i]);
}

}  // namespace content
