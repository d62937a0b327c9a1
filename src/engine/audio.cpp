#include "engine/audio.h"

#include <algorithm>

namespace engine {

void Mixer::Render(float* stereo, int frames) { std::fill(stereo, stereo + 2 * frames, 0.0f); }

void RecordingMixer::PlayGroup(const std::string& group, float volume, float delay) {
    (void)delay;
    events.push_back({Kind::Play, group, volume});
}
void RecordingMixer::SetGroupVolume(const std::string& group, float volume) {
    events.push_back({Kind::GroupVolume, group, volume});
}
void RecordingMixer::SetPlaylistsVolume(float volume) {
    playlistsVolume = volume;
    events.push_back({Kind::PlaylistsVolume, "", volume});
}
void RecordingMixer::SetGroupsVolume(float volume) {
    groupsVolume = volume;
    events.push_back({Kind::GroupsVolume, "", volume});
}
void RecordingMixer::StartPlaylist(const std::string& name) { events.push_back({Kind::Playlist, name, 1}); }
void RecordingMixer::PlayClip(const std::string& clip, bool loop) {
    events.push_back({Kind::Clip, clip, loop ? 1.0f : 0.0f});
}

std::vector<std::string> RecordingMixer::Played() const {
    std::vector<std::string> out;
    for (auto& e : events)
        if (e.kind == Kind::Play) out.push_back(e.name);
    return out;
}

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
