#include "framework/GameTutor.h"

#include <algorithm>

#include "engine/services.h"

using engine::Vec3;

void GameTutor::OnCreate() {
    _renderer = _finger ? _finger->Get<engine::SpriteRenderer>() : nullptr;
    _pos = _finger;
}

void GameTutor::ShowTutor(bool isFaseIn) {
    StartRoutine(Fade(isFaseIn));
    StartRoutine(Move());
}

engine::Routine GameTutor::Fade(bool isFadeIn) {
    const float from = isFadeIn ? 0.0f : 1.0f;
    const float to = isFadeIn ? 1.0f : 0.0f;
    float t = 0;
    // The fade lasts one second whatever the glide speed.
    for (;;) {
        t += world().time().deltaTime;
        if (_renderer) _renderer->color.a = from + (to - from) * std::min(1.0f, t);
        co_await engine::NextFrame();
        if (t >= 1) break;
    }
}

engine::Routine GameTutor::Move() {
    float t = 0;
    for (;;) {
        // The hand rests a quarter of the glide at the end point before it fades out.
        if (t >= 1.25f) {
            StartRoutine(Fade(false));
            co_return;
        }
        t += _moveSpeed * world().time().deltaTime;
        if (_pos) {
            // Read the ends anew every frame: moving them bends the path at once.
            float f = std::min(1.0f, t);
            Vec3 p{StartPos.x + (EndPos.x - StartPos.x) * f, StartPos.y + (EndPos.y - StartPos.y) * f,
                   _pos->Position().z};
            _pos->SetPosition(p);
        }
        co_await engine::NextFrame();
    }
}

double GameTutor::GetCurTime() {
    engine::World* w = engine::World::Current();
    return w && w->platform().clock ? w->clock().UtcNow() : 0.0;
}
