// Start-up synthesis of every sound (goal: well under 100 ms, well under 30 MB of samples) and
// the cost of mixing a busy moment.
#include <benchmark/benchmark.h>

#include <vector>

#include "content/sounds.h"

static void BM_SynthesizeEverySound(benchmark::State& state) {
    std::size_t bytes = 0;
    for (auto _ : state) {
        auto mixer = content::MakePcmMixer();
        bytes = mixer->BufferBytes();
        benchmark::DoNotOptimize(mixer);
    }
    state.counters["sample_MB"] = static_cast<double>(bytes) / (1024.0 * 1024.0);
}
BENCHMARK(BM_SynthesizeEverySound)->Unit(benchmark::kMillisecond)->MinTime(2);

// One audio callback's worth (1024 frames) with a tune and a full set of voices.
static void BM_RenderBusyMix(benchmark::State& state) {
    auto mixer = content::MakePcmMixer();
    mixer->StartPlaylist("Gameplay");
    std::vector<float> out(2 * 1024);
    const auto& names = content::SoundGroupNames();
    std::size_t next = 0;
    for (auto _ : state) {
        while (mixer->VoiceCount() < engine::PcmMixer::kMaxVoices) mixer->PlayGroup(names[next++ % names.size()]);
        mixer->Render(out.data(), 1024);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * 1024);  // frames per second of work
}
BENCHMARK(BM_RenderBusyMix)->Unit(benchmark::kMicrosecond);
