// The pieces the sound list is made of: the effect recipes and the two tunes.
#pragma once

#include <array>
#include <span>

#include "content/sounds.h"
#include "content/sounds_synth.h"

namespace content::synth {

// Each recipe makes variation `v` (0, 1, 2); `p` is its pitch factor.
struct Ctx {
    int v;
    float p;
    Rng& rng;
    uint32_t seed;
};

struct Recipe {
    const char* name;
    Buffer (*make)(Ctx);
    int variations;
    SoundRole role;
    float retriggerGap;  // seconds
};

// In the order the game numbers its sounds.
std::span<const Recipe> EffectRecipes();

std::vector<engine::PcmMixer::SongPtr> MenuSongs();      // the menu
std::vector<engine::PcmMixer::SongPtr> GameplaySongs();  // the mini-games

}  // namespace content::synth
