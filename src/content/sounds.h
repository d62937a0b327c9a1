// The game's sounds: every effect and both playlists are made by a small synth, so that nothing
// has to be loaded or downloaded. Effects are kept as 16-bit samples at a loudness set by their
// role; the music is made as it plays.
#pragma once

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

// The two playlists: "Music" (the menu) and "Gameplay" (the mini-games).
const std::vector<std::string>& PlaylistNames();

// Synthesizes every sound group (three variations each), both playlists and the
// "music_loop" clip into `mixer`. The mixer must run at 44100 Hz.
void AddSounds(engine::PcmMixer& mixer);

// A 44100 Hz mixer holding every sound of the game.
std::unique_ptr<engine::PcmMixer> MakePcmMixer();

}  // namespace content
