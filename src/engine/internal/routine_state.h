// The world's bookkeeping for one routine. Only the engine's own sources include this.
#pragma once

#include <cstdint>

#include "engine/routine.h"

namespace engine {

class World;
class GameObject;

enum class WaitKind { Seconds, EndOfFrame };

struct RoutineState {
    RoutineId id = 0;
    World* world = nullptr;
    Routine::Handle handle{};
    GameObject* runner = nullptr;  // the object running it
    GameObject* self = nullptr;    // the object whose component's method it is (may equal runner)
    WaitKind wait = WaitKind::Seconds;
    double wakeTime = 0;
    uint64_t suspendFrame = 0;
    uint64_t eofEpoch = 0;
    bool dead = false;
    bool running = false;
};

}  // namespace engine
