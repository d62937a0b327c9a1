// The services every scene brings along: preferences, audio and play statistics. The first copy is
// kept for the whole run; the copies later scenes bring destroy themselves.
#pragma once

#include "engine/world.h"

namespace content {
engine::GameObject& AddServices(engine::World& world);
}
