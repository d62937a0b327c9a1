// The world's bookkeeping for one routine. Only the engine's own sources include this.
#pragma once

#include <cstdint>

#include "engine/component.h"
#include "engine/routine.h"

namespace engine {

class World;
class GameObject;

enum class WaitKind { Seconds, EndOfFrame };

struct RoutineState {
    RoutineId id = 0;
    World* world = nullptr;
    Routine::Handle handle{};
    Id runner;  // the object running it
    Id self;    // the object whose component's method it is (may equal runner); none for a bare start
    WaitKind wait = WaitKind::Seconds;
    double wakeTime = 0;
    uint64_t suspendFrame = 0;
    uint64_t eofEpoch = 0;
    bool dead = false;
    bool running = false;
};

}  // namespace engine
