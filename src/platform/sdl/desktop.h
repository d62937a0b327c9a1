// The desktop window (SDL2): mouse and touch screens as touches, the sound device, the draw list
// drawn with the GPU where there is one.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/headless/options.h"

namespace engine {
class World;
class Mixer;
class LogSink;
}  // namespace engine

namespace platform::sdl {

// What the window's first frame needs that needs no window: the game's first frame run at the
// window's size. Done on any thread while the window opens; the window then only draws it (or,
// at another size, runs a frame of its own).
struct FirstFrame;
std::shared_ptr<FirstFrame> PrepareFirstFrame(engine::World& world, const Options& options);

struct DesktopHost {
    engine::World* world = nullptr;
    engine::Mixer* mixer = nullptr;
    engine::LogSink* log = nullptr;
    std::string assetFolder;
    // True once the mixer's sounds are made (empty: they are); the sound device opens then.
    std::function<bool()> soundsReady;
    // Called once the first frame is on screen: what the first frame does not need starts then.
    std::function<void()> afterFirstFrame;
    // Made by PrepareFirstFrame; null: the window runs the first frame itself.
    std::shared_ptr<FirstFrame> firstFrame;
    // The beat the game's calm life steps on (engine::Time::Beat, steps a second of game time;
    // 0: none). While frames change nothing on screen, the window sleeps until its next step or
    // the next input instead of running every refresh.
    float calmBeat = 0;
};

// True when there is a display to open a window on; otherwise `why` says what is missing.
bool DisplayAvailable(std::string* why);

// The plain words for a machine without a display, pointing to --headless and the browser.
std::string NoDisplayMessage(const std::string& why);

// The open window with its renderer and the sound system; closing it ends SDL.
struct Desktop;
struct DesktopDeleter {
    void operator()(Desktop* desktop) const;
};
using DesktopPtr = std::unique_ptr<Desktop, DesktopDeleter>;

// The window system's input method reads the whole table of compose sequences for the reader's
// language when the window opens: thousands of lines, about as long as opening the rest of the
// window. The game takes no typed text, so while the window opens that table is an empty one.
// Call SkipComposeTable before any other thread starts (it changes the environment) and
// RestoreComposeTable once they are done with it; what the user had set is back then, for the
// pages the game opens.
void SkipComposeTable();
void RestoreComposeTable();

// Opens the window. It needs nothing of the game, so it can be done while the game is set up.
// On failure it prints why on standard error and returns null.
DesktopPtr OpenDesktop(const Options& options);

// Plays in the window until it is closed or Escape is pressed; returns the exit code.
// With the environment variable PLAYROOM_REPORT_STARTUP=1 it prints, once the first frame of the
// first scene is on screen, "startup: first frame after N ms, C ms of processor time" (both since
// the process began; "stages" also prints each stage before it, "exit" then closes the game) on
// standard error, and when the window closes "frames: N run, M shown, X ms of processor time each"
// (the whole process's, from the first frame on), then the same from the moment the sounds were
// made (they are made after the first frame). A frame that changes nothing on screen is run but
// not shown.
int RunDesktop(Desktop& desktop, const Options& options, const DesktopHost& host);

}  // namespace platform::sdl
