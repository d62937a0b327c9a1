// A small software mixer: named sound groups with variations (at hand, or made when first asked
// for by a sound source), named playlists of songs made as they play, a plain clip player, master volumes, music that ducks under the effects, and a
// look-ahead limiter in front of the speakers. Effects are mono 16-bit samples; the output is
// stereo float. Everything runs on one thread at a time (the front-end's), so there are no locks.
//
// The mix of one moment: requests for the same group close together merge into one voice (a
// dozen boxes opening in one frame sound like one, a little louder), a group sounds again only
// after its retrigger gap, and the limiter keeps every sample under kCeiling.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio.h"
#include "engine/xorshift.h"

namespace engine {

class PcmMixer : public Mixer {
public:
    using Samples = std::shared_ptr<const std::vector<int16_t>>;  // mono PCM at the mixer's rate

    // A song of a playlist. Its player makes the music as it plays; once past the song's length
    // it starts no new notes and only lets the last ones ring out, under the next song's start.
    class SongPlayer {
    public:
        virtual ~SongPlayer() = default;
        virtual void Render(float* mono, int frames) = 0;  // adds into `mono`
        virtual bool Done() const = 0;                     // past the end and silent
        virtual void Skip(int frames) = 0;                 // moves on unheard: its notes stop
    };
    class Song {
    public:
        virtual ~Song() = default;
        virtual long Frames() const = 0;  // where the next song starts
        virtual std::unique_ptr<SongPlayer> Play() const = 0;
    };
    using SongPtr = std::shared_ptr<const Song>;
    static SongPtr SampledSong(Samples samples);  // a song that is a recording

    // Where the variations of groups come from when they are made as they are needed rather than
    // all at the start. Its calls may come from the game's thread and the sound device's at once.
    class SoundSource {
    public:
        virtual ~SoundSource() = default;
        // The samples of that variation of the source's group number `group`, made now if they are
        // not at hand; null if they cannot be had.
        virtual Samples Get(int group, int variation) = 0;
        // The groups likely asked for next (a scene's, as it starts): made ahead, off the
        // caller's thread, while the others may be let go.
        virtual void Prepare(const std::vector<std::string>& groups) = 0;
        // Once per mix: a source without a thread of its own makes a little ahead here.
        virtual void Spare() {}
        virtual std::size_t Bytes() const = 0;  // samples held now
    };

    // How a group sits in the mix.
    struct GroupMix {
        float volume = 1;
        float retriggerGap = kDefaultRetriggerGap;  // seconds between two starts of the group
        float duck = kDefaultDuck;                  // the music's gain while the group sounds
    };

    static constexpr int kDefaultRate = 44100;
    static constexpr int kMaxVoices = 24;             // the oldest voice gives way beyond this
    static constexpr int kMaxVoicesPerGroup = 4;      // and the oldest of a group beyond this
    static constexpr float kMergeSeconds = 0.04f;     // same-group requests this close are one voice
    static constexpr float kMergeBoostDb = 1;         // each merged request adds this much...
    static constexpr float kMaxMergeBoostDb = 3;      // ...up to this
    static constexpr float kDefaultRetriggerGap = 0.06f;
    static constexpr float kDefaultDuck = 0.71f;      // -3 dB
    static constexpr float kCeiling = 0.7079f;        // -3 dBFS: no output sample goes above it
    static constexpr int kLookaheadFrames = 88;       // the limiter's look-ahead, 2 ms: the whole mix is this late
    static constexpr float kBusThreshold = 0.2f;      // -14 dBFS mean square level of the effects
    static constexpr float kBusRatio = 3;
    static constexpr float kCrossfadeSeconds = 0.5f;  // between playlists
    static constexpr float kMaxDelaySeconds = 30.0f;

    explicit PcmMixer(int sampleRate = kDefaultRate, uint32_t seed = 0x9e3779b9u);
    // A copy holds the same sounds (sharing their samples) and volumes, and plays nothing yet.
    PcmMixer(const PcmMixer& other);
    PcmMixer& operator=(const PcmMixer&) = delete;

    // Content. Adding a name again replaces it; empty buffers are left out, and a group or
    // playlist without any buffer is not added at all.
    void AddGroup(const std::string& name, std::vector<Samples> variations, GroupMix mix);
    void AddGroup(const std::string& name, std::vector<Samples> variations, float volume = 1) {
        GroupMix mix;
        mix.volume = volume;
        AddGroup(name, std::move(variations), mix);
    }
    // A group whose `variations` variations `source` makes as its group number `index`.
    void AddGroup(const std::string& name, std::shared_ptr<SoundSource> source, int index, int variations,
                  GroupMix mix);
    void AddPlaylist(const std::string& name, std::vector<SongPtr> songs);
    void AddPlaylist(const std::string& name, std::vector<Samples> songs);
    void AddClip(const std::string& name, SongPtr clip);
    void AddClip(const std::string& name, Samples clip) { AddClip(name, SampledSong(std::move(clip))); }

    // Mixer
    void PlayGroup(const std::string& group, float volume = 1, float delay = 0) override;
    void SetGroupVolume(const std::string& group, float volume) override;
    void SetPlaylistsVolume(float volume) override;
    void SetGroupsVolume(float volume) override;
    void StartPlaylist(const std::string& name) override;
    void PlayClip(const std::string& clip, bool loop) override;
    void Prepare(const std::vector<std::string>& groups) override;
    int SampleRate() const override { return rate_; }
    void Render(float* stereo, int frames) override;
    void Advance(int frames) override;

    // Read access for tools and tests.
    std::vector<std::string> GroupNames() const;  // sorted
    // The group's variations, each made now if it has a source and is not at hand; empty for a
    // name the mixer does not know.
    std::vector<Samples> Variations(const std::string& group) const;
    const GroupMix* Mix(const std::string& group) const;
    const std::vector<SongPtr>* Songs(const std::string& playlist) const;
    bool HasPlaylist(const std::string& name) const { return playlistIndex_.count(name) != 0; }
    const std::string& CurrentPlaylist() const;  // empty before the first one starts
    int VoiceCount() const;                      // effect voices sounding or waiting
    std::size_t BufferBytes() const;             // PCM held for the groups, each buffer counted once
    float MusicDuck() const { return duck_; }    // the music's ducking gain just now

private:
    struct Group {
        std::vector<Samples> variations;  // at hand; or made by the source:
        std::shared_ptr<SoundSource> source;
        int index = -1, count = 0;  // the source's group number and how many variations it has
        GroupMix mix;
        int last = -1;
        int Count() const { return source ? count : static_cast<int>(variations.size()); }
        Samples Variation(int v) const { return source ? source->Get(index, v) : variations[static_cast<std::size_t>(v)]; }
    };
    struct Playlist {
        std::string name;
        std::vector<SongPtr> songs;
    };
    struct Voice {
        Samples buffer;
        std::size_t pos = 0;
        long long start = 0;  // the mixer frame it starts on
        float gain = 1, target = 1;  // gliding to the target after a merge
        float base = 1;              // the loudest request it stands for
        int merges = 0;
        int group = -1;
        int release = -1;     // frames of fade-out left once it has given way, -1 while playing
        uint64_t serial = 0;
    };
    struct Track {  // a playlist or the clip: its songs one after another
        std::vector<SongPtr> songs;
        int playlist = -1;
        bool loop = true;
        std::size_t song = 0;
        long pos = 0;
        std::unique_ptr<SongPlayer> player;
        std::vector<std::unique_ptr<SongPlayer>> tails;  // songs past their end, ringing out
        float fade = 1, fadeStep = 0;                     // crossfade gain and its change per frame
        bool On() const { return player || !tails.empty(); }
    };
    struct Ramp {  // a gain that glides to its target so that switches never click
        float value = 1, target = 1, step = 1;
        float Next() {
            if (value < target) value = value + step < target ? value + step : target;
            else if (value > target) value = value - step > target ? value - step : target;
            return value;
        }
    };
    // Keeps every output sample under the ceiling: the gain falls ahead of a peak (over the
    // look-ahead) and comes back slowly after it.
    class Limiter {
    public:
        explicit Limiter(int rate);
        float Run(float x);

    private:
        std::vector<float> delay_, need_, smooth_;
        std::vector<int> minQueue_;  // indices into need_, rising values: a running minimum
        int slot_ = 0, qBegin_ = 0, qEnd_ = 0;
        bool filled_ = false;  // a whole window of samples has gone in
        double smoothSum_ = 0;
        float env_ = 1, release_;
    };

    // Evens out the effects when many sound at once: above kBusThreshold (a mean square over
    // about 50 ms) their sum is turned down by kBusRatio, so a pile-up is only a little louder
    // than one sound.
    class BusLeveller {
    public:
        explicit BusLeveller(int rate);
        float Gain(float x);

    private:
        float meanSquare_ = 0, gain_ = 1, detect_, attack_, release_;
    };

    uint32_t NextRandom();
    void MixVoice(Voice& v, float* out, int frames, float gain);
    void MixTrack(Track& t, float* out, int frames);
    void SkipTrack(Track& t, int frames);
    int PickVariation(Group& g);
    void PutGroup(const std::string& name, Group g);
    void MakeRoom(int group);
    void StartTrack(Track& t, std::vector<SongPtr> songs, int playlist, bool loop);

    int rate_;
    XorShift32 rng_;
    uint64_t serial_ = 0;
    long long now_ = 0;  // frames rendered so far: requests start here
    std::vector<Group> groups_;
    std::unordered_map<std::string, int> groupIndex_;
    std::vector<std::shared_ptr<SoundSource>> sources_;  // each once
    std::vector<Playlist> playlists_;
    std::unordered_map<std::string, int> playlistIndex_;
    std::unordered_map<std::string, SongPtr> clips_;
    std::vector<Voice> voices_;
    Track clip_, current_, outgoing_;
    Ramp groupsMaster_, playlistsMaster_;
    float duck_ = 1, duckAttack_, duckRelease_;
    BusLeveller leveller_;
    Limiter limiter_;
    std::vector<float> effects_, music_, scratch_;  // one chunk long
};

}  // namespace engine
