// The game's sound list: every effect group with its variations and both playlists, made by
// the synth's recipes and set to the loudness of their role.
#include "content/sounds.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "content/content.h"
#include "content/sounds_parts.h"
#include "engine/loudness.h"

namespace content {

using synth::Buffer;
using synth::kRate;
using synth::Recipe;
using synth::Rng;

namespace {

// No single sound peaks above this (-4.4 dBFS), so one alone never reaches the limiter.
constexpr float kPeakLimit = 0.6f;

const std::vector<RoleLevel> kRoleLevels{
    {SoundRole::Music, "music", -26, 1},
    {SoundRole::Touch, "touch", -18, 0.71f},       // 8 LU above the music
    {SoundRole::Success, "success", -17, 0.71f},   // 9 LU above it
    {SoundRole::Wrong, "wrong move", -21, 0.71f},  // heard, never scolding
    {SoundRole::Ambience, "ambience", -20, 0.84f},
    {SoundRole::Fanfare, "fanfare", -18.5f, 0.35f},  // three at once, about -15 together; the music steps back
};

// Scales a variation to its role's loudness (within the peak limit) and keeps it as 16 bits.
engine::PcmMixer::Samples Level(Buffer b, float lufs) {
    engine::LoudnessMeter meter(kRate, 2);
    meter.AddMonoOnBothChannels(b.data(), static_cast<int>(b.size()));
    float peak = 0;
    for (float s : b) peak = std::max(peak, std::fabs(s));
    float gain = peak > 0 ? std::pow(10.0f, (lufs - static_cast<float>(meter.Integrated())) / 20) : 0;
    gain = std::min(gain, peak > 0 ? kPeakLimit / peak : 0);
    auto out = std::make_shared<std::vector<int16_t>>(b.size());
    for (std::size_t i = 0; i < b.size(); ++i)
        (*out)[i] = static_cast<int16_t>(std::lround(std::clamp(b[i] * gain, -1.0f, 1.0f) * 32767));
    return out;
}

}  // namespace

const std::vector<RoleLevel>& RoleLevels() { return kRoleLevels; }

const RoleLevel& LevelOf(SoundRole role) {
    for (const RoleLevel& r : kRoleLevels)
        if (r.role == role) return r;
    return kRoleLevels.front();
}

const std::vector<std::string>& SoundGroupNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> v;
        for (const Recipe& r : synth::EffectRecipes()) v.emplace_back(r.name);
        return v;
    }();
    return names;
}

SoundRole RoleOfGroup(const std::string& group) {
    for (const Recipe& r : synth::EffectRecipes())
        if (group == r.name) return r.role;
    return SoundRole::Touch;
}

const std::vector<std::string>& PlaylistNames() {
    static const std::vector<std::string> names{"Music", "Gameplay"};
    return names;
}

void AddSounds(engine::PcmMixer& mixer) {
    uint32_t seed = 1;
    for (const Recipe& r : synth::EffectRecipes()) {
        const RoleLevel& level = LevelOf(r.role);
        std::vector<engine::PcmMixer::Samples> variations;
        for (int v = 0; v < r.variations; ++v) {
            Rng rng(seed * 7919u + 17u);
            variations.push_back(Level(r.make({v, std::array{1.0f, 1.06f, 0.94f}[v], rng, seed}), level.lufs));
            seed += 101;
        }
        engine::PcmMixer::GroupMix mix;
        mix.retriggerGap = r.retriggerGap;
        mix.duck = level.duck;
        mixer.AddGroup(r.name, std::move(variations), mix);
    }
    auto menu = synth::MenuSongs();
    mixer.AddPlaylist("Music", menu);
    mixer.AddPlaylist("Gameplay", synth::GameplaySongs());
    mixer.AddClip("music_loop", menu.front());
}

std::unique_ptr<engine::PcmMixer> MakePcmMixer() {
    auto mixer = std::make_unique<engine::PcmMixer>(kRate);
    AddSounds(*mixer);
    return mixer;
}

std::unique_ptr<engine::Mixer> MakeMixer() { return MakePcmMixer(); }

}  // namespace content
