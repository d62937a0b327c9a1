// A programmer's mistake (a null scene reference, an index out of range in scene data): it stops a
// Debug build where it happens; a Release build logs it once per text, and the caller skips the
// step. See CONTRIBUTING.md for the three tiers of failure.
#pragma once

#include <string_view>

namespace engine {

class LogSink;

// Reports the mistake; returns so that the caller can skip its step (`if (...) return Mistake(...);`).
void Mistake(LogSink& log, std::string_view what);

}  // namespace engine
