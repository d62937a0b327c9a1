#include "platform/sdl/audio_device.h"

#include <cmath>
#include <string>

#include "engine/audio.h"
#include "engine/services.h"

namespace platform::sdl {

AudioDevice::AudioDevice(engine::Mixer* mixer, bool audioSystem, engine::LogSink* log) {
    if (mixer && audioSystem) {
        const int rate = mixer->SampleRate();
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
        if (device_) {
            queue_->TopUp();
            SDL_PauseAudioDevice(device_, 0);
        } else {
            queue_.reset();
        }
    }
    if (!device_ && log) log->Error(std::string("no sound device, playing silently: ") + SDL_GetError());
}

AudioDevice::~AudioDevice() {
    if (device_) SDL_CloseAudioDevice(device_);  // waits for a running pull to end
}

void SDLCALL AudioDevice::Pull(void* self, Uint8* stream, int bytes) {
    auto* device = static_cast<AudioDevice*>(self);
    device->queue_->Take(reinterpret_cast<float*>(stream), bytes / static_cast<int>(2 * sizeof(float)));
}

void AudioDevice::Pump() {
    if (queue_) queue_->TopUp();
}

}  // namespace platform::sdl
