// Built-in players of the headless runner: each looks at the world before a frame and feeds the
// touch list, as a child's fingers would.
#pragma once

#include <cstdint>
#include <memory>

namespace engine {
class World;
}

namespace platform {

class Player {
public:
    virtual ~Player() = default;
    virtual void BeforeFrame(engine::World&) = 0;
};

// Plays like a child who knows the answer; `mistakes` (0..1) is the share of wrong moves. It keeps
// its hands off the screen until game time `idleUntil` (while a masher has the screen). Started
// in a mini-game, it goes back to that game from the menu until it has won it itself.
std::unique_ptr<Player> MakeAutoplayer(engine::World& world, double mistakes, uint64_t seed, double idleUntil = 0);

// Random fingers all over the screen for the first `seconds` of game time, then nothing.
// With `trace`, the frame the mashing ends prints "trace: mash over".
std::unique_ptr<Player> MakeMasher(engine::World& world, double seconds, uint64_t seed, bool trace = false);

}  // namespace platform
