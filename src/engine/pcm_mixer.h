// A small software mixer: named sound groups with variations, named playlists of songs that loop,
// a plain clip player, master volumes and a soft clipper. Mono float sources, stereo float out.
// Everything runs on the main thread (Render included), so there are no locks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio.h"

namespace engine {

class PcmMixer : public Mixer {
public:
    using Samples = std::shared_ptr<const std::vector<float>>;  // mono PCM at the mixer's rate

    static constexpr int kDefaultRate = 44100;
    static constexpr int kMaxVoices = 24;            // the oldest voice gives way beyond this
    static constexpr int kMaxVoicesPerGroup = 4;     // and the oldest of a group beyond this
    static constexpr float kCrossfadeSeconds = 0.5f;  // between playlists
    static constexpr float kMaxDelaySeconds = 30.0f;

    explicit PcmMixer(int sampleRate = kDefaultRate, uint32_t seed = 0x9e3779b9u);

    // Content. Adding a name again replaces it; empty buffers are left out, and a group or
    // playlist without any buffer is not added at all.
    void AddGroup(const std::string& name, std::vector<Samples> variations, float volume = 1);
    void AddPlaylist(const std::string& name, std::vector<Samples> songs);
    void AddClip(const std::string& name, Samples clip);

    // Mixer
    void PlayGroup(const std::string& group, float volume = 1, float delay = 0) override;
    void SetGroupVolume(const std::string& group, float volume) override;
    void SetPlaylistsVolume(float volume) override;
    void SetGroupsVolume(float volume) override;
    void StartPlaylist(const std::string& name) override;
    void PlayClip(const std::string& clip, bool loop) override;
    int SampleRate() const override { return rate_; }
    void Render(float* stereo, int frames) override;

    // Read access for tools and tests.
    std::vector<std::string> GroupNames() const;            // sorted
    const std::vector<Samples>* Variations(const std::string& group) const;
    bool HasPlaylist(const std::string& name) const { return playlistIndex_.count(name) != 0; }
    const std::string& CurrentPlaylist() const;             // empty before the first one starts
    int VoiceCount() const;                                 // effect voices sounding or waiting
    std::size_t BufferBytes() const;                        // PCM held, each buffer counted once

private:
    struct Group {
        std::vector<Samples> variations;
        float volume = 1;
        int last = -1;
    };
    struct Playlist {
        std::string name;
        std::vector<Samples> songs;
    };
    struct Voice {
        Samples buffer;
        std::size_t pos = 0;
        long wait = 0;       // frames before it starts
        float gain = 1;
        int group = -1;      // index into groups_, -1 for the clip
        bool loop = false;
        int release = -1;    // frames of fade-out left once it has given way, -1 while playing
        uint64_t serial = 0;
    };
    struct Track {
        int playlist = -1;
        std::size_t song = 0, pos = 0;
        float fade = 0, fadeStep = 0;  // crossfade gain and its change per frame
    };
    struct Ramp {  // a gain that glides to its target so that switches never click
        float value = 1, target = 1, step = 1;
        float Next() {
            if (value < target) value = value + step < target ? value + step : target;
            else if (value > target) value = value - step > target ? value - step : target;
            return value;
        }
    };

    uint32_t NextRandom();
    void MixVoice(Voice& v, float* out, int frames, float gain);
    void MixTrack(Track& t, float* out, int frames);
    int PickVariation(Group& g);
    void MakeRoom(int group);

    int rate_;
    uint32_t rng_;
    uint64_t serial_ = 0;
    std::vector<Group> groups_;
    std::unordered_map<std::string, int> groupIndex_;
    std::vector<Playlist> playlists_;
    std::unordered_map<std::string, int> playlistIndex_;
    std::unordered_map<std::string, Samples> clips_;
    std::vector<Voice> voices_;
    Voice clip_;
    bool clipOn_ = false;
    Track current_, outgoing_;
    Ramp groupsMaster_, playlistsMaster_;
    std::vector<float> effects_, music_;  // scratch, one chunk long
};

}  // namespace engine
