/*
 * Feeds scripted numbers to the code under test and records what that code asks of the mixer.
 * Integer and float draws come from separate queues, so scripting one never shifts the other. The
 * mixer methods here append to one shared event list, which keeps requests of different kinds in
 * the order they came.
 */
#include "support/doubles.h"

namespace testsupport {

int ScriptedRandom::Range(int a, int b) {
    // The range is noted before the dry-queue return, so unscripted draws show up in the list too.
    intCalls.emplace_back(a, b);
    if (ints.empty()) return a;
    int v = ints.front();
    ints.pop_front();
    return v;
}

float ScriptedRandom::Range(float a, float b) {
    (void)b;
    if (floats.empty()) return a;
    float v = floats.front();
    floats.pop_front();
    return v;
}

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
// The loop flag travels in the event's value: 1 for a looping clip, 0 otherwise.
void RecordingMixer::PlayClip(const std::string& clip, bool loop) {
    events.push_back({Kind::Clip, clip, loop ? 1.0f : 0.0f});
}

std::vector<std::string> RecordingMixer::Played() const {
    std::vector<std::string> out;
    for (auto& e : events)
        if (e.kind == Kind::Play) out.push_back(e.name);
    return out;
}

}  // namespace testsupport
