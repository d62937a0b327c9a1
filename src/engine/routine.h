// Routines: frame-stepped C++20 coroutines. A routine runs its first part at once when started,
// then resumes when the wait it is suspended on is over. It belongs to the object that runs it
// and ends with its last step, when that object is deactivated or destroyed, or when the object
// whose method it is gets destroyed.
#pragma once

#include <cstdint>

#include "engine/coro.h"

namespace engine {

struct RoutineState;       // the world's bookkeeping for one routine (engine/internal/routine_state.h)
using RoutineId = uint64_t;  // 0 = no routine

class Routine {
public:
    struct promise_type {
        RoutineState* state = nullptr;
        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = nullptr; }
    Routine& operator=(Routine&&) = delete;
    Routine(const Routine&) = delete;
    ~Routine() {
        if (h_) h_.destroy();
    }
    Handle Release() {
        Handle h = h_;
        h_ = nullptr;
        return h;
    }

private:
    explicit Routine(Handle h) : h_(h) {}
    Handle h_;
};

// co_await Wait(N): resumes on the first frame at least N seconds later; Wait(0) on the next frame.
struct Wait {
    float seconds = 0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};
inline Wait NextFrame() { return Wait{0}; }

// co_await EndOfFrame(): resumes later in the same frame, after the draw list is gathered.
struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

}  // namespace engine
