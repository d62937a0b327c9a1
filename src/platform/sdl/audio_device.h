// The sound device: the mixer's output queued from the window's loop, so no callback thread
// touches the game.
#pragma once

#include <SDL.h>

#include <vector>

namespace engine {
class Mixer;
class LogSink;
}  // namespace engine

namespace platform::sdl {

class AudioDevice {
public:
    // Opens the default device at the mixer's rate; without one (or without `mixer`, or when the
    // audio system did not start) the game plays silently and `log` says why.
    AudioDevice(engine::Mixer* mixer, bool audioSystem, engine::LogSink* log);
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    // Tops the device's queue up from the mixer when it runs low; called once a frame.
    void Pump();

private:
    engine::Mixer* mixer_;
    SDL_AudioDeviceID device_ = 0;
    int rate_ = 0;
    std::vector<float> sound_;
};

}  // namespace platform::sdl
