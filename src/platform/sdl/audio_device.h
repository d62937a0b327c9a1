// The sound device: SDL pulls small blocks (256 frames, under 6 ms) from a short queue that the
// window's loop tops up after every frame (to 20 ms); if the loop stalls, the device's thread
// mixes what is missing itself. The mixer is reached through a lock (engine::LockedMixer).
#pragma once

#include <SDL.h>

#include <memory>

namespace engine {
class AudioQueue;
class Mixer;
class LogSink;
}  // namespace engine

namespace platform::sdl {

class AudioDevice {
public:
    static constexpr int kDeviceFrames = 256;       // SDL's block
    static constexpr double kQueueSeconds = 0.02;   // what the loop keeps waiting beyond it

    // Opens the default device at the mixer's rate; without one (or without `mixer`, or when the
    // audio system did not start) the game plays silently and `log` says why. `mixer` must be
    // safe to call from the device's thread as well (a LockedMixer).
    AudioDevice(engine::Mixer* mixer, bool audioSystem, engine::LogSink* log);
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    // Tops the queue up from the mixer; called once a frame, right after the frame's tick.
    void Pump();

private:
    static void SDLCALL Pull(void* self, Uint8* stream, int bytes);

    SDL_AudioDeviceID device_ = 0;
    std::unique_ptr<engine::AudioQueue> queue_;
};

}  // namespace platform::sdl
