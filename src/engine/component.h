// Components: the behaviour attached to a scene object, with the moments of its life, the
// routines it starts and the named operations it offers.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/routine.h"

namespace engine {

class World;
class GameObject;

// An object's or component's place in its world's slot table; generation 0 is no one.
struct Id {
    uint32_t index = 0;
    uint32_t generation = 0;
    bool operator==(const Id&) const = default;
};

// A listener identity: the same operation of the same instance, however often it is built again.
struct Action {
    const void* target = nullptr;
    std::string name;
    std::function<void()> fn;
    bool SameAs(const Action& o) const { return target == o.target && name == o.name; }
    void operator()() const {
        if (fn) fn();
    }
};

class Component {
public:
    virtual ~Component() = default;

    GameObject& gameObject() const { return *object_; }
    World& world() const;
    bool enabled = true;  // a disabled component gets no frame step; colliders, renderers and animators read it

    // The moments of a component's life.
    virtual void OnCreate() {}      // when its object first becomes active in the scene
    virtual void OnStart() {}       // when its scene starts, after every creation; later objects: before their first frame
    virtual void OnFrame() {}       // once per frame while active and enabled
    virtual void OnActivate() {}    // when it becomes active
    virtual void OnDeactivate() {}  // when it becomes inactive, also when destroyed
    virtual void OnDestroyed() {}   // when its object is destroyed (only if it was created)
    virtual void OnPressBegin() {}  // a press began on this object's collider
    virtual void OnPressEnd(bool over) { (void)over; }  // that press ended; over: the finger lifted on it

    // Routines run by this object, or by another object.
    RoutineId StartRoutine(Routine r);
    RoutineId StartRoutineOn(GameObject& runner, Routine r);
    void StopRoutine(RoutineId id);

    // Named operations, callable from animation events, control bindings and delayed calls.
    void DefineOperation(std::string name, std::function<void()> fn);
    bool CallOperation(std::string_view name);
    void CallLater(std::string name, float delaySeconds);  // a delayed call by name

    bool created() const { return created_; }
    bool started() const { return started_; }
    bool isActive() const { return active_; }
    uint64_t sequence() const { return seq_; }
    Id id() const { return id_; }

protected:
    // Engine-internal: runs once when the component is attached to its object.
    virtual void OnAttach() {}

private:
    friend class World;
    friend class GameObject;
    Routine DelayedCall(std::string name, float delay);

    GameObject* object_ = nullptr;
    bool created_ = false, started_ = false, active_ = false, live_ = true;
    uint64_t seq_ = 0;
    Id id_{};
    std::vector<std::pair<std::string, std::function<void()>>> ops_;
};

}  // namespace engine
