// A crowd of scripted fingers at one instant, in the birds-and-fishes game: N taps on one bird and
// N resting fingers beside it come down in the same frame and lift again. The time per finger
// should stay flat as N grows (the fit printed as "_BigO" says how it grows).
//
//   playroom_bench --benchmark_filter=Crowd
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "content/content.h"
#include "engine/audio.h"
#include "engine/render.h"
#include "engine/services.h"
#include "engine/store.h"
#include "engine/world.h"
#include "platform/headless/script.h"

namespace {

class QuietLog final : public engine::LogSink {
public:
    void Line(std::string_view) override {}
    void Error(std::string_view) override {}
};

class NoOpener final : public engine::Opener {
public:
    void Open(const std::string&) override {}
};

struct Crowd {
    std::string folder = (std::filesystem::temp_directory_path() /
                          ("playroom-bench-crowd-" +
                           std::to_string(std::chrono::steady_clock::now().time_since_epoch().count())))
                             .string();
    QuietLog log;
    std::unique_ptr<engine::KeyValueStore> store;
    std::unique_ptr<engine::Mixer> mixer = content::MakeMixer();
    engine::SystemClock clock;
    NoOpener opener;
    engine::SeededRandom random{3};
    engine::SpriteCatalog sprites;
    std::unique_ptr<engine::World> world;

    Crowd() {
        std::filesystem::create_directories(folder);
        store = std::make_unique<engine::KeyValueStore>(std::make_unique<engine::FileStoreBackend>(folder), &log);
        content::AddSprites(sprites);
        engine::Platform p{&log, store.get(), mixer.get(), &clock, &opener, &random, &sprites};
        world = std::make_unique<engine::World>(p);
        content::RegisterScenes(*world);
        world->SetScreenSize(1920, 1080);
        world->LoadScene(12);
        for (int i = 0; i < 180; ++i) world->Tick(1.0f / 60);  // the first birds have flown in
    }
    ~Crowd() {
        world.reset();
        store.reset();
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
};

// The first bird in reach, by its path.
std::string BirdInReach(engine::World& w) {
    engine::GameObject* flock = w.Find("Game/Flock");
    if (!flock) return "";
    for (engine::GameObject* column : flock->children())
        for (engine::GameObject* bird : column->children())
            if (bird->Get<engine::BoxCollider>() && std::abs(bird->Position().x) < 15) return bird->Path();
    return "";
}

void BM_CrowdOfFingersAtOneInstant(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Crowd g;
    const std::string bird = BirdInReach(*g.world);
    if (bird.empty()) {
        state.SkipWithError("no bird in reach");
        return;
    }
    std::string text;
    for (int i = 0; i < n; ++i) text += "0 tap " + bird + "\n";
    for (int i = 0; i < n; ++i) {
        // Anywhere but on the house button in the top-left corner, which would take the game home.
        int x = 10 + i % 1900, y = 40 + i % 1000;
        if (x < 160 && y < 160) x += 160;
        text += "0 hold " + std::to_string(x) + " " + std::to_string(y) + " 0.1\n";
    }
    const auto lines = platform::ParseScript(text, "crowd").lines;
    for (auto _ : state) {
        platform::ScriptDriver script(lines, "crowd");
        // Down, the taps up, and the resting fingers up a few frames later.
        for (int frame = 0; frame < 10; ++frame) {
            std::string err = script.BeforeFrame(*g.world, frame == 0 ? 0 : frame / 60.0);
            if (!err.empty()) {
                state.SkipWithError(err.c_str());
                return;
            }
            g.world->Tick(1.0f / 60);
        }
    }
    state.SetComplexityN(n);
}
BENCHMARK(BM_CrowdOfFingersAtOneInstant)
    ->RangeMultiplier(4)
    ->Range(256, 16384)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

}  // namespace
