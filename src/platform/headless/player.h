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

// Plays like a child who knows the answer; `mistakes` (0..1) is the share of wrong moves.
std::unique_ptr<Player> MakeAutoplayer(engine::World& world, double mistakes, uint64_t seed);

// Random fingers all over the screen for the first `seconds` of game time, then nothing.
std::unique_ptr<Player> MakeMasher(engine::World& world, double seconds, uint64_t seed);

}  // namespace platform
