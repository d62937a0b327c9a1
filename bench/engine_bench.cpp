// The engine's own costs: one busy frame, and loading a scene.
// Goals on a desktop machine: under 60 us a frame, under 2 ms a load.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/audio.h"
#include "engine/render.h"
#include "engine/services.h"
#include "engine/store.h"
#include "support/doubles.h"
#include "engine/world.h"

namespace {

using namespace engine;

class QuietLog final : public LogSink {
public:
    void Line(std::string_view) override {}
    void Error(std::string_view) override {}
};

struct Bench {
    QuietLog log;
    KeyValueStore store;  // in memory
    testsupport::RecordingMixer mixer;
    testsupport::FixedClock clock{2026, 1798000000.0};
    testsupport::RecordingOpener opener;
    SeededRandom random{1};
    SpriteCatalog sprites;
    // Declared last so that it is destroyed first, while the services it was given by address
    // still exist.
    std::unique_ptr<World> world;

    Bench() {
        Platform p{&log, &store, &mixer, &clock, &opener, &random, &sprites};
        world = std::make_unique<World>(p);
        world->SetScreenSize(1920, 1080);
    }
};

// A component with a frame step of the usual size: it nudges its object along.
struct Drifter : Component {
    float phase = 0;
    void OnFrame() override {
        phase += world().time().deltaTime;
        // Right while phase is at most 1, then left until it passes 2 and restarts, so objects
        // sway about their place instead of drifting away.
        gameObject().localPosition.x += phase > 1 ? -0.001f : 0.001f;
        if (phase > 2) phase = 0;
    }
    Routine EveryFrame() {
        // Never finishes, so the number of running routines doesn't shrink during the measurement.
        for (;;) co_await NextFrame();
    }
};

void BuildScene(World& w, int objects) {
    auto& cam = w.Create("Main Camera");
    cam.localPosition = {0, 0, -10};
    cam.Add<Camera>();
    auto& root = w.Create("Objects");
    for (int i = 0; i < objects; ++i) {
        auto& o = w.Create("Object", &root);
        // Rows of 40, 0.2 apart: object 41 lands in column 1, row 1, at (-3.8, -2.3).
        o.localPosition = {static_cast<float>(i % 40) * 0.2f - 4, static_cast<float>(i / 40) * 0.2f - 2.5f, 0};
        o.Add<Drifter>();
    }
}

void BM_FrameWith1000ObjectsAnd500Routines(benchmark::State& state) {
    Bench b;
    b.world->RegisterScene(1, [](World& w) { BuildScene(w, 1000); });
    b.world->LoadScene(1);
    b.world->Tick(1 / 60.0f);
    auto drifters = b.world->FindComponents<Drifter>();
    // Indexing up to 499 relies on the scene holding at least 500 drifters.
    for (size_t i = 0; i < 500; ++i) drifters[i]->StartRoutine(drifters[i]->EveryFrame());
    b.world->Tick(1 / 60.0f);
    for (auto _ : state) b.world->Tick(1 / 60.0f);
    state.counters["routines"] = static_cast<double>(b.world->RunningRoutines());
}
BENCHMARK(BM_FrameWith1000ObjectsAnd500Routines)->Unit(benchmark::kMicrosecond);

void BM_LoadSceneOf1000Objects(benchmark::State& state) {
    Bench b;
    b.world->RegisterScene(1, [](World& w) { BuildScene(w, 1000); });
    for (auto _ : state) {
        b.world->LoadScene(1);
        b.world->Tick(1 / 60.0f);
    }
}
BENCHMARK(BM_LoadSceneOf1000Objects)->Unit(benchmark::kMillisecond);

}  // namespace
