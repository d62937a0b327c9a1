// Making the sounds (every one, and one scene's, as the bank makes them ahead), and the cost of
// mixing: a frame of play (the music and a sound or two) and a busy moment.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "content/sounds.h"
#include "content/sounds_bank.h"

namespace {

int GroupNumber(const std::string& name) {
    const auto& names = content::SoundGroupNames();
    return static_cast<int>(std::find(names.begin(), names.end(), name) - names.begin());
}

}  // namespace

// Every variation of every effect, one after another (what the game once made at the start).
static void BM_SynthesizeEverySound(benchmark::State& state) {
    std::size_t bytes = 0;
    for (auto _ : state) {
        bytes = 0;
        for (int g = 0; g < static_cast<int>(content::SoundGroupNames().size()); ++g)
            for (int v = 0; v < 3; ++v) bytes += content::SoundBank::Make(g, v)->size() * sizeof(int16_t);
    }
    state.counters["sample_MB"] = static_cast<double>(bytes) / (1024.0 * 1024.0);
}
BENCHMARK(BM_SynthesizeEverySound)->Unit(benchmark::kMillisecond)->MinTime(2);

// The sounds the fridge game makes ahead as it starts (the most of any scene), and what they keep.
static void BM_MakeOneScenesSounds(benchmark::State& state) {
    std::size_t bytes = 0;
    for (auto _ : state) {
        bytes = 0;
        for (const auto& name : content::SceneSounds(9))
            for (int v = 0; v < 3; ++v) bytes += content::SoundBank::Make(GroupNumber(name), v)->size() * sizeof(int16_t);
    }
    state.counters["sample_MB"] = static_cast<double>(bytes) / (1024.0 * 1024.0);
}
BENCHMARK(BM_MakeOneScenesSounds)->Unit(benchmark::kMillisecond);

// The mixer's share of one frame at 60 frames a second (735 frames of sound) in play: the game's
// music and a touch sound every half second.
static void BM_MixOneFrameOfPlay(benchmark::State& state) {
    auto mixer = content::MakePcmMixer();
    mixer->StartPlaylist("Gameplay");
    std::vector<float> out(2 * 735);
    for (const char* s : {"whoosh", "collectitem", "error"}) mixer->Variations(s);  // made before, as ahead
    const char* touches[] = {"whoosh", "collectitem", "whoosh", "error"};
    long frame = 0;
    for (auto _ : state) {
        if (frame % 30 == 0) mixer->PlayGroup(touches[(frame / 30) % 4]);
        ++frame;
        mixer->Render(out.data(), 735);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_MixOneFrameOfPlay)->Unit(benchmark::kMicrosecond);

// One audio callback's worth (1024 frames) with a tune and a full set of voices.
static void BM_RenderBusyMix(benchmark::State& state) {
    auto mixer = content::MakePcmMixer(SIZE_MAX);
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
