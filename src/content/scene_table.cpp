// Which scene index holds which scene. Scene index N of a mini-game is its GameType value.
#include "content/content.h"
#include "content/scenes/scenes.h"
#include "content/sounds.h"
#include "engine/audio.h"

namespace content {

void RegisterScenes(engine::World& world) {
    using namespace scenes;
    const engine::SceneBuilder table[] = {Menu,       Geometry,   Clothes, Count,       Windows, Applique,
                                  Room,       KitchenBath, Sizes,  Fridge,      Conformity,
                                  Patches,    BirdsFishes, Bedroom, Food,       Kitchen};
    // As a scene starts the mixer hears which sounds it will likely ask for, to make them ahead.
    for (int i = 0; i < 16; ++i)
        world.RegisterScene(i, [i, build = table[i]](engine::World& w) {
            w.mixer().Prepare(SceneSounds(i));
            build(w);
        });
}

}  // namespace content
