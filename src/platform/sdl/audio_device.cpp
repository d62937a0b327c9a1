/*
 * Plays the mixer's sound through SDL and can measure how long a touch takes to be heard. Pump
 * mixes ahead into the queue on the loop's thread, and Pull empties it on SDL's audio thread. For
 * the measurement, MarkTouchFrame notes a frame number still to come, and Report prints it once
 * the device's running count has passed it. The marks are shared by both threads under marksLock_.
 */
#include "platform/sdl/audio_device.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/audio.h"
#include "engine/pcm_mixer.h"
#include "engine/services.h"

namespace platform::sdl {

AudioDevice::AudioDevice(engine::Mixer* mixer, bool audioSystem, engine::LogSink* log) {
    if (mixer && audioSystem) {
        const int rate = mixer->SampleRate();
        // The queue's length in frames: at 48000 Hz, 0.02 s gives 960.
        queue_ = std::make_unique<engine::AudioQueue>(*mixer, static_cast<int>(std::lround(kQueueSeconds * rate)));
        SDL_AudioSpec want{}, have{};
        want.freq = rate;
        want.format = AUDIO_F32SYS;
        want.channels = 2;
        want.samples = kDeviceFrames;
        want.callback = &AudioDevice::Pull;
        want.userdata = this;
        // SDL converts whatever the device differs in; the block size it may round.
        device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
        rate_ = have.freq > 0 ? have.freq : rate;
        block_ = have.samples > 0 ? have.samples : kDeviceFrames;
        if (device_) {
            // SDL opens a device paused, so the queue is filled before the first pull can come.
            queue_->TopUp();
            SDL_PauseAudioDevice(device_, 0);
        } else {
            // A null queue is what makes Pump and MarkTouchFrame do nothing in a silent game.
            queue_.reset();
        }
    }
    if (!device_ && log) log->Error(std::string("no sound device, playing silently: ") + SDL_GetError());
}

AudioDevice::~AudioDevice() {
    if (device_) SDL_CloseAudioDevice(device_);  // waits for a running pull to end
}

namespace {

double WallSeconds() {
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

}  // namespace

void SDLCALL AudioDevice::Pull(void* self, Uint8* stream, int bytes) {
    auto* device = static_cast<AudioDevice*>(self);
    // A frame is two floats, 8 bytes, so 2048 bytes are 256 frames.
    const int frames = bytes / static_cast<int>(2 * sizeof(float));
    device->queue_->Take(reinterpret_cast<float*>(stream), frames);
    device->Report(frames);
}

void AudioDevice::Pump() {
    if (queue_) queue_->TopUp();
}

void AudioDevice::MarkTouchFrame() {
    if (!queue_) return;
    std::lock_guard<std::mutex> hold(marksLock_);
    // The mixer's limiter looks ahead: everything it plays comes out that much later.
    const long long late = engine::PcmMixer::kLookaheadFrames - 1;
    // At most 64 marks wait; further touches go unmeasured until the device takes some.
    if (marks_.size() < 64) marks_.push_back({queue_->Mixed() + late, WallSeconds()});
}

void AudioDevice::Report(int frames) {
    const long long from = taken_;
    // Counted even when no mark waits, or later marks would be compared with a count that lags.
    taken_ += frames;
    std::lock_guard<std::mutex> hold(marksLock_);
    if (marks_.empty()) return;
    const double now = WallSeconds();
    // With 1000 frames taken before a 256-frame pull, a mark at 1100 is due: at 48000 Hz it is
    // heard (100 + 256) / 48000 s, about 7.4 ms, from now. A mark at 1256 waits for the next pull.
    std::erase_if(marks_, [&](const Mark& m) {
        if (m.frame >= taken_) return false;
        // SDL plays the block it is handed after the one it is playing now.
        double heard = now + static_cast<double>(std::max(0LL, m.frame - from) + block_) / rate_;
        std::fprintf(stderr, "sound: frame done at %.6f, heard at %.6f\n", m.done, heard);
        return true;
    });
}

}  // namespace platform::sdl
