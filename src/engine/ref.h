// Checkable references to objects and components. Every object and component holds an id: a slot
// in its world's slot table and the generation of that slot. Destroying the target moves the slot
// to the next generation, so a reference to it reads as null from then on, never as freed memory,
// and "is it still there" is one array look-up.
//
// Hold a Ref wherever the target may be destroyed before the holder: a piece's animator, the
// object a routine runs on, a press in progress. A Ref is as cheap to copy as two pointers.
#pragma once

#include <cstddef>
#include <type_traits>

#include "engine/component.h"

namespace engine {

class World;
class GameObject;

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) {  // NOLINT: taking a plain pointer is the point
        if (target) {
            world_ = &target->world();
            id_ = target->id();
        }
    }
    Ref(T& target) : Ref(&target) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& o) : Ref(o.get()) {}

    // The target, or null once it has been destroyed (defined at the end of engine/world.h).
    T* get() const;
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    // So that a Ref reads where a plain pointer was, comparisons included.
    operator T*() const { return get(); }
    Id id() const { return id_; }

private:
    World* world_ = nullptr;
    Id id_{};
};

}  // namespace engine

#include "engine/world.h"  // World::Resolve, which Ref::get needs
