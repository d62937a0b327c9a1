/*
 * Passes sound requests from game code to the world's mixer, turning each SoundNames value into
 * its group name on the way. The first instance created is kept in Instance, and
 * PlaySoundIfPresent is the way in for callers that may run without one.
 */
#include "core/MasterAudioMiniController.h"

#include "engine/audio.h"

MasterAudioMiniController::~MasterAudioMiniController() { Instance.Forget(*this); }

void MasterAudioMiniController::OnCreate() { Instance.Keep(*this); }

void MasterAudioMiniController::PlaySound(SoundNames sound) { world().mixer().PlayGroup(SoundName(sound), 1.0f, 0.0f); }

void MasterAudioMiniController::SetVolume(SoundNames sound, float volume) {
    world().mixer().SetGroupVolume(SoundName(sound), volume);
}

void MasterAudioMiniController::SetMusic(int32_t volume) { world().mixer().SetPlaylistsVolume(static_cast<float>(volume)); }

void MasterAudioMiniController::SetSound(int32_t volume) { world().mixer().SetGroupsVolume(static_cast<float>(volume)); }

void PlaySoundIfPresent(SoundNames sound) {
    // Nothing is queued: a sound asked for before a facade exists is lost.
    if (MasterAudioMiniController::Instance) MasterAudioMiniController::Instance->PlaySound(sound);
}
