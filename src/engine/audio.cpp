/*
 * Carries sound requests and PCM between the game's loop and whatever pulls the sound.
 * TracingMixer and LockedMixer forward to an inner mixer, the first reporting some requests on the
 * way, the second holding a mutex. AudioQueue keeps rendered frames in a ring that TopUp fills to
 * the target and Take drains, both mixing through MixLocked under the queue's own lock. That lock
 * does not cover requests made straight to the mixer; those need a lock at the mixer, as
 * LockedMixer gives.
 */
#include "engine/audio.h"

#include <algorithm>

namespace engine {

void Mixer::Render(float* stereo, int frames) { std::fill(stereo, stereo + 2 * frames, 0.0f); }

void TracingMixer::PlayGroup(const std::string& group, float volume, float delay) {
    // Traced before the call goes on, so the line precedes whatever the inner mixer does. An empty
    // trace_ would throw std::bad_function_call here.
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

// lock_ is not recursive, so the inner mixer must not call back into this wrapper from inside a
// call.
void LockedMixer::PlayGroup(const std::string& group, float volume, float delay) {
    std::lock_guard<std::mutex> hold(lock_);
    inner_.PlayGroup(group, volume, delay);
}
void LockedMixer::SetGroupVolume(const std::string& group, float volume) {
    std::lock_guard<std::mutex> hold(lock_);
    inner_.SetGroupVolume(group, volume);
}
void LockedMixer::SetPlaylistsVolume(float volume) {
    std::lock_guard<std::mutex> hold(lock_);
    inner_.SetPlaylistsVolume(volume);
}
void LockedMixer::SetGroupsVolume(float volume) {
    std::lock_guard<std::mutex> hold(lock_);
    inner_.SetGroupsVolume(volume);
}
void LockedMixer::StartPlaylist(const std::string& name) {
    std::lock_guard<std::mutex> hold(lock_);
    inner_.StartPlaylist(name);
}
void LockedMixer::PlayClip(const std::string& clip, bool loop) {
    std::lock_guard<std::mutex> hold(lock_);
    inner_.PlayClip(clip, loop);
}
void LockedMixer::Prepare(const std::vector<std::string>& groups) {
    std::lock_guard<std::mutex> hold(lock_);
    inner_.Prepare(groups);
}
bool LockedMixer::IsPresent() const {
    std::lock_guard<std::mutex> hold(lock_);
    return inner_.IsPresent();
}
int LockedMixer::SampleRate() const {
    std::lock_guard<std::mutex> hold(lock_);
    return inner_.SampleRate();
}
void LockedMixer::Render(float* stereo, int frames) {
    std::lock_guard<std::mutex> hold(lock_);
    inner_.Render(stereo, frames);
}
void LockedMixer::Advance(int frames) {
    std::lock_guard<std::mutex> hold(lock_);
    inner_.Advance(frames);
}

// With a target of 1024 the ring gets 8 * 1024 + 8192 = 16384 frames, or 32768 floats. It keeps
// that size, which the index arithmetic relies on.
AudioQueue::AudioQueue(Mixer& mixer, int targetFrames)
    : mixer_(mixer), target_(std::max(1, targetFrames)) {
    // Room for the target and a device's pull on top of it, many times over.
    ring_.assign(static_cast<std::size_t>(8 * target_ + 8192) * 2, 0.0f);
}

void AudioQueue::MixLocked(int frames) {
    // Mixed in order onto the end of the queue: whoever mixes holds the queue's lock throughout,
    // so two stretches can never swap places.
    const std::size_t cap = ring_.size() / 2;
    // Waiting frames are not overwritten: with 16384 slots and 16000 queued, a request for 1000
    // mixes 384.
    frames = static_cast<int>(std::min<std::size_t>(static_cast<std::size_t>(std::max(0, frames)), cap - size_));
    if (frames <= 0) return;
    scratch_.resize(static_cast<std::size_t>(frames) * 2);
    mixer_.Render(scratch_.data(), frames);
    for (int i = 0; i < frames; ++i) {
        // With 16384 slots, head_ at 16000 and 500 waiting, the first new frame lands at 16500 %
        // 16384 = 116.
        std::size_t at = (head_ + size_ + static_cast<std::size_t>(i)) % cap;
        ring_[2 * at] = scratch_[2 * static_cast<std::size_t>(i)];
        ring_[2 * at + 1] = scratch_[2 * static_cast<std::size_t>(i) + 1];
    }
    size_ += static_cast<std::size_t>(frames);
    mixed_ += frames;
}

void AudioQueue::TopUp() {
    std::lock_guard<std::mutex> hold(lock_);
    if (size_ < static_cast<std::size_t>(target_)) MixLocked(target_ - static_cast<int>(size_));
}

void AudioQueue::Take(float* stereo, int frames) {
    std::lock_guard<std::mutex> hold(lock_);
    if (frames <= 0) return;
    // With 300 waiting and 512 asked for, 212 are mixed now behind the 300, so the order of the
    // sound holds.
    if (size_ < static_cast<std::size_t>(frames)) {
        int missing = frames - static_cast<int>(size_);
        byDevice_ += missing;
        MixLocked(missing);
    }
    const std::size_t cap = ring_.size() / 2;
    // A request larger than the ring gets only what the ring holds; the rest becomes silence.
    const int have = static_cast<int>(std::min<std::size_t>(size_, static_cast<std::size_t>(frames)));
    for (int i = 0; i < have; ++i) {
        std::size_t at = (head_ + static_cast<std::size_t>(i)) % cap;
        stereo[2 * i] = ring_[2 * at];
        stereo[2 * i + 1] = ring_[2 * at + 1];
    }
    std::fill(stereo + 2 * have, stereo + 2 * frames, 0.0f);  // only if the mixer itself failed
    head_ = (head_ + static_cast<std::size_t>(have)) % cap;
    size_ -= static_cast<std::size_t>(have);
}

int AudioQueue::Queued() const {
    std::lock_guard<std::mutex> hold(lock_);
    return static_cast<int>(size_);
}

long long AudioQueue::Mixed() const {
    std::lock_guard<std::mutex> hold(lock_);
    return mixed_;
}

long long AudioQueue::MixedByDevice() const {
    std::lock_guard<std::mutex> hold(lock_);
    return byDevice_;
}

void AudioClipPlayer::Play() { world().mixer().PlayClip(clip, loop); }

}  // namespace engine
