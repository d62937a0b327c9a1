#include "platform/sdl/audio_device.h"

#include <string>

#include "engine/audio.h"
#include "engine/services.h"

namespace platform::sdl {

namespace {
constexpr double kAudioLowSeconds = 0.06, kAudioHighSeconds = 0.1;
}  // namespace

AudioDevice::AudioDevice(engine::Mixer* mixer, bool audioSystem, engine::LogSink* log) : mixer_(mixer) {
    if (mixer_ && audioSystem) {
        SDL_AudioSpec want{}, have{};
        want.freq = mixer_->SampleRate();
        want.format = AUDIO_F32SYS;
        want.channels = 2;
        want.samples = 1024;
        device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);  // SDL converts if the device differs
        if (device_) {
            rate_ = want.freq;
            SDL_PauseAudioDevice(device_, 0);
        }
    }
    if (!device_ && log) log->Error(std::string("no sound device, playing silently: ") + SDL_GetError());
}

AudioDevice::~AudioDevice() {
    if (device_) SDL_CloseAudioDevice(device_);
}

void AudioDevice::Pump() {
    if (!device_) return;
    double queued = static_cast<double>(SDL_GetQueuedAudioSize(device_)) / (2 * sizeof(float)) / rate_;
    if (queued < kAudioLowSeconds) {
        int frames = static_cast<int>((kAudioHighSeconds - queued) * rate_);
        sound_.resize(static_cast<size_t>(frames) * 2);
        mixer_->Render(sound_.data(), frames);
        SDL_QueueAudio(device_, sound_.data(), static_cast<Uint32>(sound_.size() * sizeof(float)));
    }
}

}  // namespace platform::sdl
