// Routines: starting, resuming and ending them, and the two waits.
#include "engine/routine.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/internal/routine_state.h"
#include "engine/services.h"
#include "engine/world.h"

namespace engine {

// The rethrow is there to learn the exception's type. Nothing leaves this function, so the routine
// comes to its end and Resume frees it, while the world carries on.
void Routine::promise_type::unhandled_exception() {
    // Game code reports no errors by exception; one that escapes a routine ends that routine only.
    if (state && state->world) {
        try {
            throw;
        } catch (const std::exception& e) {
            state->world->log().Error(std::string("routine ended by an error: ") + e.what());
        } catch (...) {
            state->world->log().Error("routine ended by an error");
        }
    }
}

// Notes when to wake; ResumeRoutines does the rest. The frame is kept too, so even a wait of zero
// seconds lasts until a later frame.
void Wait::await_suspend(Routine::Handle h) const noexcept {
    RoutineState* st = h.promise().state;
    st->wait = WaitKind::Seconds;
    st->suspendFrame = st->world->time().frame;
    st->wakeTime = st->world->time().time + static_cast<double>(seconds);
}

void EndOfFrame::await_suspend(Routine::Handle h) const noexcept {
    RoutineState* st = h.promise().state;
    st->wait = WaitKind::EndOfFrame;
    // Only a pass with a higher epoch resumes it, so a routine that waits again within an
    // end-of-frame pass does not run twice in it.
    st->eofEpoch = st->world->eofEpoch();
}

// Runs the routine up to its first wait before returning, so the id may belong to one that has
// already ended. 0 means it was refused.
RoutineId World::Start(Routine r, GameObject& runner, GameObject* self) {
    Routine::Handle h = r.Release();
    if (!h) return 0;
    // A routine cannot be run by an object that is inactive or gone.
    if (runner.destroyed_ || !runner.activeInHierarchy_ || (self && self->destroyed_)) {
        // Release handed the coroutine over, so a refused one must be freed here.
        h.destroy();
        return 0;
    }
    auto st = std::make_unique<RoutineState>();
    st->id = ++nextRoutine_;
    st->world = this;
    st->handle = h;
    st->runner = runner.id();
    st->self = self ? self->id() : Id{};
    // Must be set before the first resume, since the waits reach their state through the promise.
    h.promise().state = st.get();
    RoutineState* raw = st.get();
    routines_.push_back(std::move(st));
    Resume(*raw);
    return raw->id;
}

void World::Resume(RoutineState& st) {
    st.running = true;
    st.handle.resume();
    st.running = false;
    // A routine stopped during its own run was only marked dead, as a running coroutine must not
    // be destroyed; it is freed here, once it has suspended.
    if (st.handle.done() || st.dead) {
        st.dead = true;
        st.handle.destroy();
        st.handle = nullptr;
    }
}

void World::Stop(RoutineId id) {
    if (id == 0) return;
    for (auto& st : routines_) {
        if (st->id != id || st->dead) continue;
        st->dead = true;
        if (!st->running && st->handle) {
            st->handle.destroy();
            st->handle = nullptr;
        }
    }
}

// Ends the routines this object runs and, with selfToo, those that have it as their self under
// another runner.
void World::KillRoutinesOf(GameObject* obj, bool selfToo) {
    for (auto& st : routines_) {
        if (st->dead) continue;
        if (st->runner == obj->id() || (selfToo && st->self == obj->id())) {
            st->dead = true;
            if (!st->running && st->handle) {
                st->handle.destroy();
                st->handle = nullptr;
            }
        }
    }
}

size_t World::RunningRoutines() const {
    return static_cast<size_t>(std::count_if(routines_.begin(), routines_.end(), [](auto& s) { return !s->dead; }));
}

void World::ResumeRoutines(bool endOfFrame) {
    // The count is taken first, so routines started during this pass wait for a later one. Indices
    // stay good when such a start makes the vector grow.
    size_t n = routines_.size();
    uint64_t frame = time_.frame;
    double now = time_.time;
    for (size_t i = 0; i < n; ++i) {
        RoutineState& st = *routines_[i];
        if (st.dead || st.running) continue;
        if (endOfFrame) {
            if (st.wait != WaitKind::EndOfFrame || st.eofEpoch >= eofEpoch_) continue;
        } else {
            if (st.wait != WaitKind::Seconds || st.suspendFrame >= frame) continue;
            // The small margin absorbs rounding in the summed time: a wake time of 2.5 is met at
            // 2.4999995.
            if (now + 1e-6 < st.wakeTime) continue;
        }
        Resume(st);
    }
}

}  // namespace engine
