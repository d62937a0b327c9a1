#include "framework/CloudMovement.h"

namespace {
// Past this local x a cloud has left the sky on the right and comes back on the left.
constexpr float kWrapX = 1800;
}  // namespace

void CloudMovement::OnFrame() {
    engine::GameObject& self = gameObject();
    const engine::Time& time = world().time();
    _owed += time.deltaTime;
    if (!time.Beat(StepsPerSecond)) return;
    self.Translate(_dir * (_speed * _owed));
    _owed = 0;
    if (self.localPosition.x >= kWrapX) self.localPosition.x = -kWrapX;
}
