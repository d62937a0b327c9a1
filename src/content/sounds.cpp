// The game's sound list: every effect group with its variations and both playlists, made by
// the synth's recipes.
#include "content/sounds.h"

#include <array>

#include "content/content.h"
#include "content/sounds_parts.h"

namespace content {

using synth::Buffer;
using synth::Recipe;
using synth::Rng;
using synth::kRate;

namespace {

engine::PcmMixer::Samples Share(Buffer b) { return std::make_shared<const Buffer>(std::move(b)); }

}  // namespace

const std::vector<std::string>& SoundGroupNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> v;
        for (const Recipe& r : synth::EffectRecipes()) v.emplace_back(r.name);
        return v;
    }();
    return names;
}

const std::vector<std::string>& PlaylistNames() {
    static const std::vector<std::string> names{"Music", "Gameplay"};
    return names;
}

void AddSounds(engine::PcmMixer& mixer) {
    uint32_t seed = 1;
    for (const Recipe& r : synth::EffectRecipes()) {
        std::vector<engine::PcmMixer::Samples> variations;
        for (int v = 0; v < r.variations; ++v) {
            Rng rng(seed * 7919u + 17u);
            variations.push_back(Share(r.make({v, std::array{1.0f, 1.06f, 0.94f}[v], rng, seed})));
            seed += 101;
        }
        mixer.AddGroup(r.name, std::move(variations));
    }
    auto menu = Share(synth::MenuTune());
    mixer.AddPlaylist("Music", {menu});
    mixer.AddPlaylist("Gameplay", {Share(synth::GameplayTune())});
    mixer.AddClip("music_loop", menu);
}

std::unique_ptr<engine::PcmMixer> MakePcmMixer() {
    auto mixer = std::make_unique<engine::PcmMixer>(kRate);
    AddSounds(*mixer);
    return mixer;
}

std::unique_ptr<engine::Mixer> MakeMixer() { return MakePcmMixer(); }

}  // namespace content
