// Stand-ins for what the host hands the world, so that tests and benchmarks can read back what was
// logged, played and opened, fix the clock, and script random draws.
#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/audio.h"
#include "engine/services.h"

namespace testsupport {

// Keeps every line; tests read them back.
class CaptureLog final : public engine::LogSink {
public:
    void Line(std::string_view text) override { lines.emplace_back(text); }
    void Error(std::string_view text) override { errors.emplace_back(text); }
    std::vector<std::string> lines, errors;
};

class FixedClock final : public engine::Clock {
public:
    FixedClock(int year, double now) : year(year), now(now) {}
    int LocalYear() const override { return year; }
    double UtcNow() const override { return now; }
    int year;
    double now;
};

class RecordingOpener final : public engine::Opener {
public:
    void Open(const std::string& address) override { opened.push_back(address); }
    std::vector<std::string> opened;
};

// Hands out scripted values in order; when a queue runs dry it falls back to the low end.
class ScriptedRandom final : public engine::Random {
public:
    int Range(int a, int b) override;
    float Range(float a, float b) override;
    std::deque<int> ints;
    std::deque<float> floats;
    std::vector<std::pair<int, int>> intCalls;  // the ranges asked for, in order
};

// Keeps every request in order; tests read them.
class RecordingMixer : public engine::Mixer {
public:
    enum class Kind { Play, GroupVolume, PlaylistsVolume, GroupsVolume, Playlist, Clip };
    struct Event {
        Kind kind;
        std::string name;
        float value = 1;
    };
    void PlayGroup(const std::string& group, float volume = 1, float delay = 0) override;
    void SetGroupVolume(const std::string& group, float volume) override;
    void SetPlaylistsVolume(float volume) override;
    void SetGroupsVolume(float volume) override;
    void StartPlaylist(const std::string& name) override;
    void PlayClip(const std::string& clip, bool loop) override;
    bool IsPresent() const override { return present; }
    void Prepare(const std::vector<std::string>& groups) override { prepared.push_back(groups); }

    std::vector<std::string> Played() const;  // the groups played, in order
    void Clear() { events.clear(); }

    bool present = true;
    float playlistsVolume = 1, groupsVolume = 1;
    std::vector<Event> events;
    std::vector<std::vector<std::string>> prepared;  // what each scene said it would play
};

}  // namespace testsupport
