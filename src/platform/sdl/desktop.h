// The desktop window (SDL2): mouse and touch screens as touches, the sound device, the draw list
// drawn with the GPU where there is one.
#pragma once

#include <string>

#include "platform/headless/options.h"

namespace engine {
class World;
class Mixer;
class LogSink;
}  // namespace engine

namespace platform::sdl {

struct DesktopHost {
    engine::World* world = nullptr;
    engine::Mixer* mixer = nullptr;
    engine::LogSink* log = nullptr;
    std::string assetFolder;
};

// True when there is a display to open a window on; otherwise `why` says what is missing.
bool DisplayAvailable(std::string* why);

// The plain words for a machine without a display, pointing to --headless and the browser.
std::string NoDisplayMessage(const std::string& why);

// Plays until the window is closed or Escape is pressed; returns the exit code.
int RunDesktop(const Options& options, const DesktopHost& host);

}  // namespace platform::sdl
