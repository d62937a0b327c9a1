// playroom --headless: the same scenes without window or sound device, at a fixed frame time, so
// that every run with the same seed and input plays out the same way.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/headless/options.h"

namespace engine {
class World;
class Mixer;
class LogSink;
}  // namespace engine

namespace platform {

class FontBook;
class RunClock;

struct HeadlessHost {
    engine::World* world = nullptr;  // scenes registered, first scene load requested
    engine::Mixer* mixer = nullptr;  // its sound is pulled every frame and dropped
    engine::LogSink* log = nullptr;  // where missing pictures are reported
    std::string assetFolder;
    uint64_t seed = 0;  // the game's seed; the built-in players draw from their own streams of it
    FontBook* fonts = nullptr;  // the text of the screenshots; none: no text drawn
    RunClock* clock = nullptr;  // the world's clock, moved on with game time; none: scripts cannot set it
};

// Runs the options' seconds of game time; returns the exit code (0, or 2 for bad input).
int RunHeadless(const Options& options, const HeadlessHost& host);

// One trace line on standard output: "trace: <text>".
void PrintTrace(std::string_view text);

// The object tree: one line per object, indented by depth, with its path, active flag, world
// position and screen position.
std::string DumpScene(const engine::World& world);

}  // namespace platform
