/*
 * Starts routines through the world and keeps operations by name; calls that reach the world go
 * through object_, so the component must be attached first.
 */
#include "engine/component.h"

#include "engine/object.h"
#include "engine/world.h"

namespace engine {

World& Component::world() const { return object_->world(); }

RoutineId Component::StartRoutine(Routine r) { return world().Start(std::move(r), *object_, object_); }

RoutineId Component::StartRoutineOn(GameObject& runner, Routine r) {
    return world().Start(std::move(r), runner, object_);
}

void Component::StopRoutine(RoutineId id) { world().Stop(id); }

void Component::DefineOperation(std::string name, std::function<void()> fn) {
    for (auto& op : ops_)
        if (op.first == name) {
            op.second = std::move(fn);
            return;
        }
    ops_.emplace_back(std::move(name), std::move(fn));
}

bool Component::CallOperation(std::string_view name) {
    for (auto& op : ops_)
        if (op.first == name) {
            auto fn = op.second;  // the operation may redefine itself
            fn();
            return true;
        }
    return false;
}

// Takes the name by value because the coroutine frame must own it across the wait. The lookup
// happens on waking, so a redefinition made meanwhile wins and an unknown name is ignored.
Routine Component::DelayedCall(std::string name, float delay) {
    co_await Wait{delay};
    CallOperation(name);
}

void Component::CallLater(std::string name, float delaySeconds) { StartRoutine(DelayedCall(std::move(name), delaySeconds)); }

}  // namespace engine
