// A small world for tests: real file store in a temporary folder, recording mixer, fixed clock,
// recording opener, captured log, seeded or scripted random numbers, and helpers that step frames
// and inject touches in world coordinates through the main camera.
#pragma once

#include <memory>
#include <string>

#include "engine/audio.h"
#include "engine/input.h"
#include "engine/render.h"
#include "engine/services.h"
#include "engine/store.h"
#include "engine/world.h"
#include "support/doubles.h"

namespace testsupport {

// A fresh folder under the system's temporary folder, removed again at the end.
class TempDir {
public:
    TempDir();
    ~TempDir();
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// Delegates to the seeded generator, or to the scripted one once `UseScript()` is called.
class SwitchRandom final : public engine::Random {
public:
    int Range(int a, int b) override { return scripted_ ? script.Range(a, b) : seeded.Range(a, b); }
    float Range(float a, float b) override { return scripted_ ? script.Range(a, b) : seeded.Range(a, b); }
    void UseScript(bool on = true) { scripted_ = on; }
    engine::SeededRandom seeded{12345};
    testsupport::ScriptedRandom script;

private:
    bool scripted_ = false;
};

class TestWorld {
public:
    // With `withCamera`, a main camera stands at (0, 0, -10) with orthographic size 5 on a
    // 1920 x 1080 screen.
    explicit TestWorld(bool withCamera = true);
    ~TestWorld();

    engine::World& world() { return *world_; }
    engine::GameObject& Create(const std::string& name, engine::GameObject* parent = nullptr) {
        return world_->Create(name, parent);
    }

    // Frames with a fixed frame time (1/60 s unless given).
    void Step(int frames = 1, float dt = 1.0f / 60.0f);
    void StepSeconds(float seconds, float dt = 1.0f / 60.0f);

    // Touches at world positions, converted through the main camera. Each call is followed by
    // one frame so that the touch list carries it.
    void TouchBegin(engine::Vec2 at, int finger = 0);
    void TouchMove(engine::Vec2 to, int finger = 0);
    void TouchEnd(int finger = 0);
    void TouchCancel(int finger = 0);
    void LoseTouches();
    // Begin at `from`, move in `moves` steps to `to`, lift: one frame per step.
    void Drag(engine::Vec2 from, engine::Vec2 to, int moves = 4);
    void Tap(engine::Vec2 at);
    engine::Vec2 ToScreen(engine::Vec2 worldPos) const;

    // Opens the store anew from its folder, as a restart of the application would.
    void ReopenStore();

    testsupport::CaptureLog log;
    testsupport::RecordingMixer mixer;
    testsupport::FixedClock clock{2026, 1798000000.0};
    testsupport::RecordingOpener opener;
    SwitchRandom random;
    engine::SpriteCatalog sprites;
    TempDir dir;
    std::unique_ptr<engine::KeyValueStore> store;
    engine::Camera* camera = nullptr;

private:
    std::unique_ptr<engine::World> world_;
    engine::Vec2 last_[8]{};
};

}  // namespace testsupport
