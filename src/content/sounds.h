// The game's sounds: every effect and both tunes are made by a small synth at start-up, so that
// nothing has to be loaded or downloaded.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/pcm_mixer.h"

namespace content {

// The 36 sound groups, in the order the game numbers them.
const std::vector<std::string>& SoundGroupNames();

// The two playlists: "Music" (the menu) and "Gameplay" (the mini-games).
const std::vector<std::string>& PlaylistNames();

// Synthesizes every sound group (two or three variations each), both playlists and the
// "music_loop" clip into `mixer`. The mixer must run at 44100 Hz.
void AddSounds(engine::PcmMixer& mixer);

// A 44100 Hz mixer holding every sound of the game.
std::unique_ptr<engine::PcmMixer> MakePcmMixer();

}  // namespace content
