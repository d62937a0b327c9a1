// The sound device: SDL pulls small blocks (256 frames, under 6 ms) from a short queue that the
// window's loop tops up after every frame (to 20 ms); if the loop stalls, the device's thread
// mixes what is missing itself. The mixer is reached through a lock (engine::LockedMixer).
#pragma once

#include <SDL.h>

#include <memory>
#include <mutex>
#include <vector>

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

    // Touch to sound, measured: called right after the tick of a frame that handled a touch,
    // before Pump. A sound asked for in that tick starts at the queue's next frame (later by the
    // limiter's look-ahead); once the device takes that frame, one line goes to standard error:
    //   sound: frame done at T1, heard at T2
    // (seconds since 1970: T1 when the tick ended, T2 when that frame leaves the speaker, that is
    // when the device took it, plus its place in the device's block, plus one block for the
    // device to play out the block before it).
    void MarkTouchFrame();

private:
    static void SDLCALL Pull(void* self, Uint8* stream, int bytes);
    void Report(int frames);

    struct Mark {
        long long frame;
        double done;
    };

    SDL_AudioDeviceID device_ = 0;
    std::unique_ptr<engine::AudioQueue> queue_;
    int rate_ = 0, block_ = 0;
    std::mutex marksLock_;
    std::vector<Mark> marks_;  // frames waiting to be heard
    long long taken_ = 0;      // by the device; its thread only
};

}  // namespace platform::sdl
