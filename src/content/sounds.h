// The game's sounds: every effect and both playlists are made by a small synth, so that nothing
// has to be loaded or downloaded. Effects are made when a scene is likely to need them and kept
// as 16-bit mono samples at a loudness set by their role; the music is made as it plays.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/pcm_mixer.h"

namespace content {

// What a sound does for the child decides how loud it is.
enum class SoundRole { Touch, Success, Wrong, Ambience, Fanfare, Music };

struct RoleLevel {
    SoundRole role;
    const char* name;
    float lufs;  // integrated loudness in the mix, both speakers
    float duck;  // the music's gain while a sound of this role plays
};

// The loudness of every role, in one table: the music at -26 LUFS, touch answers and successes
// clearly above it, a wrong move gentle and never the loudest, the fanfare the loudest without
// startling.
const std::vector<RoleLevel>& RoleLevels();
const RoleLevel& LevelOf(SoundRole role);

// The 36 sound groups, in the order the game numbers them, and each one's role.
const std::vector<std::string>& SoundGroupNames();
SoundRole RoleOfGroup(const std::string& group);

// What the effects' samples may take at most at a time: the biggest scene's sounds, the win
// fanfare among them, fit with room to spare.
constexpr std::size_t kMostSoundBytes = 4u << 20;

// The two playlists: "Music" (the menu) and "Gameplay" (the mini-games).
const std::vector<std::string>& PlaylistNames();

// The sound groups scene `scene` is likely to ask for, those of a touch first; the games' end with
// the win fanfare. Said to the mixer as the scene starts, so that they are made ahead.
const std::vector<std::string>& SceneSounds(int scene);

// Adds every sound group (three variations each, made as they are first needed or ahead of a
// scene: content/sounds_bank.h), both playlists and the "music_loop" clip to `mixer`. The mixer
// must run at 44100 Hz.
// At most `mostBytes` of effect samples are kept at a time.
void AddSounds(engine::PcmMixer& mixer, std::size_t mostBytes);

// A 44100 Hz mixer with every sound of the game, keeping at most `mostBytes` of effect samples.
std::unique_ptr<engine::PcmMixer> MakePcmMixer(std::size_t mostBytes = kMostSoundBytes);

}  // namespace content
