#include "engine/audio.h"

#include <algorithm>

namespace engine {

void Mixer::Render(float* stereo, int frames) { std::fill(stereo, stereo + 2 * frames, 0.0f); }

void TracingMixer::PlayGroup(const std::string& group, float volume, float delay) {
    trace_("sound " + group);
    inner_.PlayGroup(group, volume, delay);
}
void TracingMixer::StartPlaylist(const std::string& name) {
    trace_("playlist " + name);
    inner_.StartPlaylist(name);
}
void TracingMixer::PlayClip(const std::string& clip, bool loop) {
    trace_("clip " + clip);
    inner_.PlayClip(clip, loop);
}

void AudioClipPlayer::Play() { world().mixer().PlayClip(clip, loop); }

}  // namespace engine
