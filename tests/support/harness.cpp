/*
 * Builds a world on test doubles and a file store in a temporary folder, then drives it frame by
 * frame. The touch helpers turn world positions into screen positions through the main camera,
 * hand them to the world's input and tick once before returning. Each finger's last position is
 * kept between calls, because lifting it takes a position that the caller doesn't pass.
 */
#include "support/harness.h"

#include <cstdlib>
#include <filesystem>
#include <random>

namespace testsupport {

TempDir::TempDir() {
    namespace fs = std::filesystem;
    std::random_device rd;
    // create_directory returns false when the folder already exists, so a name in use leads to
    // another draw.
    for (;;) {
        fs::path p = fs::temp_directory_path() / ("playroom-test-" + std::to_string(rd()));
        if (fs::create_directory(p)) {
            path_ = p.string();
            break;
        }
    }
}

TempDir::~TempDir() {
    // With an error code the removal doesn't throw, which a destructor must not do.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

TestWorld::TestWorld(bool withCamera) {
    store = std::make_unique<engine::KeyValueStore>(std::make_unique<engine::FileStoreBackend>(dir.path()), &log);
    engine::Platform p;
    p.log = &log;
    p.store = store.get();
    p.mixer = &mixer;
    p.clock = &clock;
    p.opener = &opener;
    p.random = &random;
    p.sprites = &sprites;
    world_ = std::make_unique<engine::World>(p);
    world_->SetScreenSize(1920, 1080);
    if (withCamera) {
        auto& cam = world_->Create("Main Camera");
        cam.localPosition = {0, 0, -10};
        camera = &cam.Add<engine::Camera>();
        camera->orthographicSize = 5;
    }
}

TestWorld::~TestWorld() { world_.reset(); }

void TestWorld::Step(int frames, float dt) {
    for (int i = 0; i < frames; ++i) world_->Tick(dt);
}

void TestWorld::StepSeconds(float seconds, float dt) {
    // Adding a half rounds to the nearest frame: 0.5 s at 1/60 s gives 30 even if the division
    // lands just under it.
    int frames = static_cast<int>(seconds / dt + 0.5f);
    Step(frames, dt);
}

engine::Vec2 TestWorld::ToScreen(engine::Vec2 w) const {
    engine::Camera* cam = world_->MainCamera();
    return cam ? cam->WorldToScreen({w.x, w.y, 0}) : w;
}

void TestWorld::TouchBegin(engine::Vec2 at, int finger) {
    // The mask keeps the index within the eight slots; fingers 0 and 8 would share one.
    last_[finger & 7] = at;
    world_->input().PointerDown(finger, ToScreen(at));
    Step();
}

void TestWorld::TouchMove(engine::Vec2 to, int finger) {
    last_[finger & 7] = to;
    world_->input().PointerMove(finger, ToScreen(to));
    Step();
}

void TestWorld::TouchEnd(int finger) {
    world_->input().PointerUp(finger, ToScreen(last_[finger & 7]));
    Step();
}

void TestWorld::TouchCancel(int finger) {
    world_->input().PointerCancel(finger);
    Step();
}

void TestWorld::LoseTouches() {
    world_->input().LoseAll();
    Step();
}

void TestWorld::Drag(engine::Vec2 from, engine::Vec2 to, int moves) {
    TouchBegin(from);
    // Counting from 1 skips a move to the start and makes the last one land on `to`: four moves go
    // to 0.25, 0.5, 0.75 and 1 of the way.
    for (int i = 1; i <= moves; ++i) {
        float f = static_cast<float>(i) / static_cast<float>(moves);
        TouchMove({from.x + (to.x - from.x) * f, from.y + (to.y - from.y) * f});
    }
    TouchEnd();
}

void TestWorld::Tap(engine::Vec2 at) {
    TouchBegin(at);
    TouchEnd();
}

void TestWorld::ReopenStore() {
    // The world keeps its pointer to the store, so the new one is moved into the same object.
    *store = engine::KeyValueStore(std::make_unique<engine::FileStoreBackend>(dir.path()), &log);
}

}  // namespace testsupport
