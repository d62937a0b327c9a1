#include "framework/CloudMovement.h"

namespace {
// Past this local x a cloud has left the sky on the right and comes back on the left.
constexpr float kWrapX = 1800;
}  // namespace

void CloudMovement::OnFrame() {
    engine::GameObject& self = gameObject();
    self.Translate(_dir * (_speed * world().time().deltaTime));
    if (self.localPosition.x >= kWrapX) self.localPosition.x = -kWrapX;
}
