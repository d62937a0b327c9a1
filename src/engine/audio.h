// The sound mixer interface: named sound groups, named playlists, master volumes and a plain
// clip player. Real mixers also render PCM; the tracing mixer reports requests to the runner's trace.
#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "engine/world.h"

namespace engine {

class Mixer {
public:
    virtual ~Mixer() = default;
    virtual void PlayGroup(const std::string& group, float volume = 1, float delay = 0) = 0;
    virtual void SetGroupVolume(const std::string& group, float volume) = 0;
    virtual void SetPlaylistsVolume(float volume) = 0;  // master volume of all playlists
    virtual void SetGroupsVolume(float volume) = 0;     // master volume of all sound groups
    virtual void StartPlaylist(const std::string& name) = 0;
    virtual bool IsPresent() const { return true; }
    // The plain clip player.
    virtual void PlayClip(const std::string& clip, bool loop) = 0;
    // The sound groups a scene is likely to ask for, said as it starts: a mixer that makes its
    // sounds as they are needed makes these ahead and may let the others go. Nothing else changes.
    virtual void Prepare(const std::vector<std::string>& groups) { (void)groups; }

    // PCM output: interleaved stereo floats at SampleRate(). Mixers without sound write silence.
    virtual int SampleRate() const { return 48000; }
    virtual void Render(float* stereo, int frames);
    // Moves the mixer on by `frames` when nobody listens (a headless run that records nothing):
    // voices and songs advance and end as if heard, nothing is mixed.
    virtual void Advance(int frames) { (void)frames; }
};

// Passes every request on to another mixer and reports sounds and playlists to a trace sink.
class TracingMixer : public Mixer {
public:
    TracingMixer(Mixer& inner, std::function<void(const std::string&)> trace) : inner_(inner), trace_(std::move(trace)) {}
    void PlayGroup(const std::string& group, float volume = 1, float delay = 0) override;
    void SetGroupVolume(const std::string& group, float volume) override { inner_.SetGroupVolume(group, volume); }
    void SetPlaylistsVolume(float volume) override { inner_.SetPlaylistsVolume(volume); }
    void SetGroupsVolume(float volume) override { inner_.SetGroupsVolume(volume); }
    void StartPlaylist(const std::string& name) override;
    void PlayClip(const std::string& clip, bool loop) override;
    void Prepare(const std::vector<std::string>& groups) override { inner_.Prepare(groups); }
    bool IsPresent() const override { return inner_.IsPresent(); }
    int SampleRate() const override { return inner_.SampleRate(); }
    void Render(float* stereo, int frames) override { inner_.Render(stereo, frames); }
    void Advance(int frames) override { inner_.Advance(frames); }

private:
    Mixer& inner_;
    std::function<void(const std::string&)> trace_;
};

// Lets a sound device's thread pull sound while the game's thread plays: every call holds one
// lock, so the mixer behind it only ever runs one call at a time.
class LockedMixer : public Mixer {
public:
    explicit LockedMixer(Mixer& inner) : inner_(inner) {}
    void PlayGroup(const std::string& group, float volume = 1, float delay = 0) override;
    void SetGroupVolume(const std::string& group, float volume) override;
    void SetPlaylistsVolume(float volume) override;
    void SetGroupsVolume(float volume) override;
    void StartPlaylist(const std::string& name) override;
    void PlayClip(const std::string& clip, bool loop) override;
    void Prepare(const std::vector<std::string>& groups) override;
    bool IsPresent() const override;
    int SampleRate() const override;
    void Render(float* stereo, int frames) override;
    void Advance(int frames) override;

private:
    Mixer& inner_;
    mutable std::mutex lock_;
};

// The mixed sound between a game loop and a device that pulls it. The loop tops it up to a
// short target after every frame, so a sound asked for in a frame starts one frame after the
// sound of the frame before; the device takes from it, and when the loop stalls (a scene being
// built, a dragged window) the device mixes what is missing itself instead of playing a gap.
class AudioQueue {
public:
    AudioQueue(Mixer& mixer, int targetFrames);
    // From the loop: mixes until `targetFrames` are waiting.
    void TopUp();
    // From the device: `frames` stereo frames, mixed on the spot where the queue has too few.
    void Take(float* stereo, int frames);
    int Queued() const;                   // frames waiting
    long long Mixed() const;              // frames mixed so far, by either side: where the next starts
    long long MixedByDevice() const;      // frames the device had to mix itself

private:
    void MixLocked(int frames);

    Mixer& mixer_;
    const int target_;
    mutable std::mutex lock_;
    std::vector<float> ring_;  // stereo frames
    std::size_t head_ = 0, size_ = 0;  // in frames
    std::vector<float> scratch_;
    long long mixed_ = 0, byDevice_ = 0;
};

// A plain single-clip player component: loop flag and play.
class AudioClipPlayer : public Component {
public:
    std::string clip;
    bool loop = false;
    void Play();
};

}  // namespace engine
