// Stand-ins until the real pictures, sounds and scenes arrive; each is replaced by its own file.
#include "content/content.h"

namespace content {


void RegisterScenes(engine::World& world) {
    for (int i = 0; i <= 15; ++i) {
        world.RegisterScene(i, [](engine::World& w) {
            auto& cam = w.Create("Main Camera");
            cam.localPosition = {0, 0, -10};
            cam.Add<engine::Camera>().orthographicSize = 5;
        });
    }
}

std::unique_ptr<engine::Mixer> MakeMixer() { return std::make_unique<engine::RecordingMixer>(); }

}  // namespace content
