// The game's own scenes: a frame in play, loading a scene, and the start-up to the first menu
// frame. Goals on a desktop machine: every frame under 200 us in the busiest scene, every scene
// load under 5 ms, start-up under 300 ms.
//
//   playroom_bench --benchmark_filter='Scene|StartUp'
//
// A frame is the world's update and draw list (what the front-ends hand to the screen and the
// sound device is theirs). While it is measured the built-in player plays the scene, so that
// pieces are being dragged, placed and brought in; its touches are made between frames and not
// counted. Each frame is timed alone: "median_us" is the typical frame, "p99_us" and "max_us" the
// busy ones (a piece arriving, the win). Frames in which the game writes to the store (a score,
// a win) are counted apart: "write_frames" of them, "write_median_us" each, for the store
// writes every set through to the disk at once.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "content/content.h"
#include "engine/audio.h"
#include "engine/render.h"
#include "engine/services.h"
#include "engine/store.h"
#include "engine/world.h"
#include "bench_game.h"
#include "support/doubles.h"
#include "platform/headless/player.h"

namespace {

using Clock = std::chrono::steady_clock;
using bench::Folder;
using bench::kFrame;
using bench::QuietLog;

// The file store, counting its writes: every set goes to the disk at once (written, flushed,
// renamed), and a frame that sets something pays for that.
class CountingBackend final : public engine::StoreBackend {
public:
    CountingBackend(std::string dir, std::atomic<int>* saves) : file_(std::move(dir)), saves_(saves) {}
    engine::StoreLoad Load(bool toWrite) override { return file_.Load(toWrite); }
    bool Save(const std::string& data) override {
        ++*saves_;
        return file_.Save(data);
    }
    bool KeepBadCopy(const std::string& data, std::string* where) override { return file_.KeepBadCopy(data, where); }
    std::string Describe() const override { return file_.Describe(); }

private:
    engine::FileStoreBackend file_;
    std::atomic<int>* saves_;
};

// The game as a front-end sets it up, its store writing in the background and counting its writes.
struct Game : bench::BenchGame {
    std::atomic<int> saves{0};
    explicit Game(int scene) {
        Start(std::make_unique<CountingBackend>(folder.path, &saves), engine::KeyValueStore::Writes::InBackground, scene,
              1920, 1080);
        world->Tick(kFrame);
    }
};

double Percentile(std::vector<double> v, double q) {
    if (v.empty()) return 0;
    size_t k = std::min(v.size() - 1, static_cast<size_t>(q * static_cast<double>(v.size())));
    std::nth_element(v.begin(), v.begin() + static_cast<long>(k), v.end());
    return v[k];
}

void BM_SceneFrameInPlay(benchmark::State& state) {
    const int scene = static_cast<int>(state.range(0));
    Game g(scene);
    g.store->SetInt("IsPrivacyAgree", 1);  // the menu without its consent block, as on most days
    g.world->LoadScene(scene);
    g.world->Tick(kFrame);
    auto player = platform::MakeAutoplayer(*g.world, 0, 7);
    // Into play: the first pieces have come in and the player has started on them.
    for (int i = 0; i < 240; ++i) {
        player->BeforeFrame(*g.world);
        g.world->Tick(kFrame);
    }
    std::vector<double> frames, writing;  // frames without and with a store write
    frames.reserve(1 << 16);
    for (auto _ : state) {
        player->BeforeFrame(*g.world);
        if (g.world->pendingScene() >= 0 || g.world->sceneIndex() != scene) {
            // Won and off to the menu, or into a game from it: that is a load, measured below;
            // this scene is played once more.
            state.PauseTiming();
            g.world->LoadScene(scene);
            g.world->Tick(kFrame);
            state.ResumeTiming();
            continue;
        }
        // The writer thread does the disk work later, so a frame that sets something is told by
        // the store's contents.
        std::string before = engine::KeyValueStore::Serialize(g.store->entries());
        auto t0 = Clock::now();
        g.world->Tick(kFrame);
        double us = std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
        (engine::KeyValueStore::Serialize(g.store->entries()) == before ? frames : writing).push_back(us);
    }
    state.counters["median_us"] = Percentile(frames, 0.5);
    state.counters["p99_us"] = Percentile(frames, 0.99);
    state.counters["max_us"] = frames.empty() ? 0 : *std::max_element(frames.begin(), frames.end());
    state.counters["write_frames"] = static_cast<double>(writing.size());
    state.counters["write_median_us"] = Percentile(writing, 0.5);
}
BENCHMARK(BM_SceneFrameInPlay)->DenseRange(0, 15)->Unit(benchmark::kMicrosecond)->Iterations(6000);

// What a frame pays for setting a value: at once, the set waits for the file to be written,
// flushed and renamed; in the background (as the game runs), only for the store to be serialized
// and handed to the writer thread.
void BM_StoreSetInAFrame(benchmark::State& state) {
    const auto writes = state.range(0) ? engine::KeyValueStore::Writes::InBackground
                                       : engine::KeyValueStore::Writes::AtOnce;
    Folder folder;
    QuietLog log;
    engine::KeyValueStore store(std::make_unique<engine::FileStoreBackend>(folder.path), &log, writes);
    // A store the size of a played one: the counters of every game.
    for (int i = 0; i < 40; ++i) store.SetInt("GameCounterWinGame" + std::to_string(i), i);
    store.Flush();
    int32_t n = 0;
    for (auto _ : state) {
        store.SetInt("GameCounter", ++n);
        // A frame's worth of time passes before the next set, as in play.
        state.PauseTiming();
        std::this_thread::sleep_for(std::chrono::microseconds(2000));
        state.ResumeTiming();
    }
    store.Flush();
    state.SetLabel(state.range(0) ? "in the background" : "at once");
}
BENCHMARK(BM_StoreSetInAFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->Iterations(300);

// Loading: the old scene goes, the new one is built, created and started, and its first frame runs.
void BM_SceneLoad(benchmark::State& state) {
    const int scene = static_cast<int>(state.range(0));
    Game g(scene);
    for (auto _ : state) {
        g.world->LoadScene(scene);
        g.world->Tick(kFrame);
    }
}
BENCHMARK(BM_SceneLoad)->DenseRange(0, 15)->Unit(benchmark::kMillisecond);

// From nothing to the first menu frame: the store opened, every sound synthesized, every sprite
// and scene registered, the menu built and its first frame run.
void BM_StartUpToFirstMenuFrame(benchmark::State& state) {
    for (auto _ : state) {
        auto g = std::make_unique<Game>(0);
        benchmark::DoNotOptimize(g->world.get());
        state.PauseTiming();
        g.reset();  // tearing down is not part of starting
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartUpToFirstMenuFrame)->Unit(benchmark::kMillisecond)->MinTime(2);

}  // namespace
