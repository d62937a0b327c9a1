// The game's sound list: every effect group with its variations and both playlists, made by
// the synth's recipes and set to the loudness of their role.
#include "content/sounds.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "content/content.h"
#include "content/sounds_bank.h"
#include "content/sounds_parts.h"

namespace content {

using synth::Recipe;

namespace {

// LevelOf falls back to the first row, so Music has to stay on top. The loudness figure is the
// target that SoundBank::Make levels a finished variation to, and the last figure is handed to the
// mixer as the gain of the music: 0.71 is about 3 dB down, so under a touch sound the music drops
// from -26 to about -29. A gain of 1 leaves it alone.
const std::vector<RoleLevel> kRoleLevels{
    {SoundRole::Music, "music", -26, 1},
    {SoundRole::Touch, "touch", -18, 0.71f},       // 8 LU above the music
    {SoundRole::Success, "success", -17, 0.71f},   // 9 LU above it
    {SoundRole::Wrong, "wrong move", -21, 0.71f},  // heard, never scolding
    {SoundRole::Ambience, "ambience", -20, 0.84f},
    {SoundRole::Fanfare, "fanfare", -18.5f, 0.35f},  // three at once, about -15 together; the music steps back
};

// What each scene plays, the sounds of a touch first; every game ends with the win fanfare.
const std::vector<std::vector<std::string>> kSceneSounds{
    {"buttonclick1", "click"},
    {"click", "bubbleeffectcreate", "collectitem", "error"},                      // 1 geometry
    {"click", "bubbleeffectcreate", "collectitem", "error"},                      // 2 clothes
    {"whoosh", "appearance", "jump", "error"},                                    // 3 count
    {"bubbleeffectcreate", "refrigeratoropen", "error"},                          // 4 windows
    {"paper", "bubbleeffectcreate", "correctly", "error", "magic_puzzle_01", "magic_puzzle_02"},  // 5 applique
    {"collectitem", "error", "laugh01"},                                          // 6 room
    {"whooshfast", "collectitem", "laugh01", "laugh02", "laugh03"},               // 7 kitchen-bath jigsaw
    {"whoosh", "bubbleeffectcreate", "bounce", "box", "pyramid", "error", "magic_puzzle_02"},  // 8 sizes
    {"whoosh", "whooshfast", "bubbleeffectcreate", "collectitem", "magic_down_02", "error", "refrigeratoropen",
     "refrigeratorclose"},                                                         // 9 fridge
    {"whoosh", "appearance", "box", "collectitem", "error"},                      // 10 conformity
    {"clothing", "appearance", "correctly", "error", "box_open", "box_close"},    // 11 patches
    {"whoosh", "appearance", "jump", "water", "error"},                           // 12 birds and fishes
    {"click", "clothing", "bubbleeffectcreate", "book", "cap", "toy", "pyramid", "error"},  // 13 bedroom
    {"whoosh", "whooshfast", "bubbleeffectcreate", "collectitem", "eat", "jump", "character_emote_sad",
     "laugh01"},                                                                   // 14 food
    {"click", "bubbleeffectcreate", "jump", "magic_down_02", "error", "refrigeratoropen"},  // 15 kitchen pizza
};

}  // namespace

const std::vector<RoleLevel>& RoleLevels() { return kRoleLevels; }

// Read twice for an effect: AddSounds takes the duck from the row and SoundBank::Make the
// loudness, so both follow one edit of the table. The reference points into kRoleLevels and stays
// valid.
const RoleLevel& LevelOf(SoundRole role) {
    for (const RoleLevel& r : kRoleLevels)
        if (r.role == role) return r;
    // Reached only by a role without a row. It would then play at -26 and not duck the music.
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

// Compares the whole name, case included. An unknown name counts as a touch sound.
SoundRole RoleOfGroup(const std::string& group) {
    for (const Recipe& r : synth::EffectRecipes())
        if (group == r.name) return r.role;
    return SoundRole::Touch;
}

// These names are typed again in AddSounds; change both together.
const std::vector<std::string>& PlaylistNames() {
    static const std::vector<std::string> names{"Music", "Gameplay"};
    return names;
}

// The order counts: SoundBank::Prepare queues groups as listed, three variations each, so the
// first names are ready soonest. A scene outside 0 to 15 gets an empty list.
const std::vector<std::string>& SceneSounds(int scene) {
    static const std::vector<std::vector<std::string>> withFanfare = [] {
        auto all = kSceneSounds;
        // Starts at 1 because scene 0 is no game and gets no fanfare. Scene 3 ends up with 4 + 3 =
        // 7 groups, 21 variations.
        for (std::size_t i = 1; i < all.size(); ++i)
            for (const char* s : {"fireworks", "welldone", "victory"}) all[i].emplace_back(s);
        return all;
    }();
    static const std::vector<std::string> none;
    return scene >= 0 && scene < static_cast<int>(withFanfare.size()) ? withFanfare[static_cast<std::size_t>(scene)]
                                                                       : none;
}

void AddSounds(engine::PcmMixer& mixer, std::size_t mostBytes) {
    // One bank serves all the groups, so the byte limit holds for them together and not for each.
    auto bank = std::make_shared<SoundBank>(mostBytes);
    int index = 0;
    for (const Recipe& r : synth::EffectRecipes()) {
        const RoleLevel& level = LevelOf(r.role);
        engine::PcmMixer::GroupMix mix;
        mix.retriggerGap = r.retriggerGap;
        mix.duck = level.duck;
        // The running index has to equal the recipe's position in EffectRecipes(), since the bank
        // looks the recipe up by that number. Skipping or reordering a group here would play the
        // wrong sounds.
        mixer.AddGroup(r.name, bank, index++, r.variations, mix);
    }
    auto menu = synth::MenuSongs();
    mixer.AddPlaylist("Music", menu);
    mixer.AddPlaylist("Gameplay", synth::GameplaySongs());
    // The clip is the first song of the menu playlist, so MenuSongs() must not come back empty.
    mixer.AddClip("music_loop", menu.front());
}

std::unique_ptr<engine::PcmMixer> MakePcmMixer(std::size_t mostBytes) {
    auto mixer = std::make_unique<engine::PcmMixer>(engine::PcmMixer::kDefaultRate);
    AddSounds(*mixer, mostBytes);
    return mixer;
}

// Uses the default limit of 4 MiB, which holds about 47 seconds of 16-bit mono samples at 44100
// Hz.
std::unique_ptr<engine::Mixer> MakeMixer() { return MakePcmMixer(); }

}  // namespace content
