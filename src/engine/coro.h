// Picks whichever coroutine header the standard library ships: Emscripten's older libc++ only has
// the experimental one.
#pragma once

#if __has_include(<coroutine>) && !defined(PLAYROOM_EXPERIMENTAL_COROUTINES)
#include <coroutine>
namespace engine::coro {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
}  // namespace engine::coro
#else
#include <experimental/coroutine>
namespace engine::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace engine::coro
#endif
