// The window's own work: frames drawn by SDL's software renderer at 1920x1080 (what a machine
// without a graphics device does), and the start-up to the menu's first drawn frame with its
// pictures. Goals: at most 1 ms per frame in play, start-up at most 60 ms.
//
//   playroom_bench --benchmark_filter=Window
//
// A frame is the world's update, the draw list and the drawing of whatever changed on the screen
// in memory (presenting it to a window is the window system's). The built-in player plays the
// scene meanwhile, its touches made between frames and not counted. "median_us" is the typical
// frame, "p99_us" the busy ones, "shown" the share of frames that changed anything on screen,
// "copy_kib" the most the copies of pictures drawn at another size or angle held at once.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "engine/text.h"
#include "platform/headless/player.h"
#include "platform/sdl/text_lines.h"
#include "platform/text/fonts.h"
#include "window_game.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kW = 1920, kH = 1080;

double Percentile(std::vector<double> v, double q) {
    if (v.empty()) return 0;
    size_t k = std::min(v.size() - 1, static_cast<size_t>(q * static_cast<double>(v.size())));
    std::nth_element(v.begin(), v.begin() + static_cast<long>(k), v.end());
    return v[k];
}

// The menu and each game: the menu as most days see it (consent given), left alone; the games
// played by the built-in player.
void BM_WindowFrameInPlay(benchmark::State& state) {
    const int scene = static_cast<int>(state.range(0));
    bench::WindowGame g(scene, kW, kH);
    g.store->SetInt("IsPrivacyAgree", 1);
    bench::SoftwareScreen screen(kW, kH);
    platform::sdl::Textures textures(screen.renderer, bench::Pictures(), &g.log, true);
    platform::sdl::Painter painter(screen.renderer, textures, true, screen.surface);
    auto player = scene > 0 ? platform::MakeAutoplayer(*g.world, 0, 7) : nullptr;
    auto frame = [&] {
        if (player) player->BeforeFrame(*g.world);
        g.world->Tick(bench::kFrame);
        return !painter.Paint(g.world->drawList(), kW, kH).empty();
    };
    // Into play: the pictures are made and the first pieces have come in.
    for (int i = 0; i < 240; ++i) frame();
    std::vector<double> times;
    times.reserve(1 << 16);
    long shown = 0;
    size_t most = 0;
    for (auto _ : state) {
        if (g.world->pendingScene() >= 0 || g.world->sceneIndex() != scene) {
            // Won and off to the menu: this scene is played once more, its load not counted.
            state.PauseTiming();
            g.world->LoadScene(scene);
            frame();
            state.ResumeTiming();
            continue;
        }
        auto t0 = Clock::now();
        shown += frame() ? 1 : 0;
        times.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
        most = std::max(most, textures.CopyBytes());
    }
    state.counters["copy_kib"] = static_cast<double>(most) / 1024.0;
    state.counters["median_us"] = Percentile(times, 0.5);
    state.counters["p99_us"] = Percentile(times, 0.99);
    state.counters["shown"] = times.empty() ? 0 : static_cast<double>(shown) / static_cast<double>(times.size());
}
BENCHMARK(BM_WindowFrameInPlay)->DenseRange(0, 15)->Unit(benchmark::kMicrosecond)->Iterations(1200);

// A game left alone: only what lives in it moves (characters breathing and swaying, plates
// wobbling), each picture drawn at a size or angle that changes a little every frame. "copy_kib" is
// the most the window's copies of such pictures held at once.
void BM_WindowFrameLeftAlone(benchmark::State& state) {
    const int scene = static_cast<int>(state.range(0));
    bench::WindowGame g(scene, kW, kH);
    g.store->SetInt("IsPrivacyAgree", 1);
    bench::SoftwareScreen screen(kW, kH);
    platform::sdl::Textures textures(screen.renderer, bench::Pictures(), &g.log, true);
    platform::sdl::Painter painter(screen.renderer, textures, true, screen.surface);
    size_t most = 0;
    auto frame = [&] {
        g.world->Tick(bench::kFrame);
        const bool shown = !painter.Paint(g.world->drawList(), kW, kH).empty();
        most = std::max(most, textures.CopyBytes());
        return shown;
    };
    for (int i = 0; i < 240; ++i) frame();  // the pieces have come in and settled
    long shown = 0, frames = 0;
    for (auto _ : state) {
        shown += frame() ? 1 : 0;
        ++frames;
    }
    state.counters["shown"] = frames ? static_cast<double>(shown) / static_cast<double>(frames) : 0;
    state.counters["copy_kib"] = static_cast<double>(most) / 1024.0;
}
BENCHMARK(BM_WindowFrameLeftAlone)->Arg(3)->Arg(6)->Arg(9)->Arg(14)->Unit(benchmark::kMicrosecond)->Iterations(1200);

// From nothing to the menu's first frame drawn, as the window starts: the store opened, every
// sprite and scene registered, the menu built, its first frame run, its pictures read from their
// files and drawn at 1920x1080. The sounds are made after the first frame and are not in it. Arg 1:
// a usual start (the consent given); 0: the very first start, the consent card with its words.
// Goal: at most 60 ms, with what the window system and the program's loading add.
void BM_WindowStartUpToFirstDrawnFrame(benchmark::State& state) {
    const bool consentGiven = state.range(0) == 1;
    platform::FontBook fonts;
    engine::UseTextMeter(&fonts);
    platform::sdl::UseFonts(&fonts);
    for (auto _ : state) {
        auto g = std::make_unique<bench::WindowGame>(bench::WindowGame::Starting{}, consentGiven, kW, kH);
        g->world->Tick(bench::kFrame);
        auto screen = std::make_unique<bench::SoftwareScreen>(kW, kH);
        auto textures = std::make_unique<platform::sdl::Textures>(screen->renderer, bench::Pictures(), &g->log, true);
        platform::sdl::Painter painter(screen->renderer, *textures, true, screen->surface);
        painter.Paint(g->world->drawList(), kW, kH);
        SDL_RenderFlush(screen->renderer);
        state.PauseTiming();  // tearing down is not part of starting
        platform::sdl::EndTextFrame();
        textures.reset();
        screen.reset();
        g.reset();
        state.ResumeTiming();
    }
    platform::sdl::UseFonts(nullptr);
    engine::UseTextMeter(nullptr);
}
BENCHMARK(BM_WindowStartUpToFirstDrawnFrame)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->MinTime(2);

}  // namespace
