// Stand-ins for scenes still being built: a camera and nothing else. Whoever builds a scene
// deletes its line here.
#include "content/scenes/scenes.h"

#include "engine/render.h"

namespace content::scenes {
namespace {
void Empty(engine::World& w) {
    auto& cam = w.Create("Main Camera");
    cam.localPosition = {0, 0, -10};
    cam.Add<engine::Camera>().orthographicSize = 10;
}
}  // namespace

}  // namespace content::scenes
