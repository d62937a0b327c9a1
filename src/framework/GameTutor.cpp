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
    // The hand shows up on the piece first: it waits there while it fades in, so the child sees
    // where the move begins, and only then glides to the place.
    for (float shown = 0; shown < kAppearSeconds;) {
        shown += world().time().deltaTime;
        Place(0);
        co_await engine::NextFrame();
    }
    float t = 0;
    for (;;) {
        // The hand rests a quarter of the glide at the end point before it fades out.
        if (t >= 1.25f) {
            StartRoutine(Fade(false));
            co_return;
        }
        t += _moveSpeed * world().time().deltaTime;
        Place(std::min(1.0f, t));
        co_await engine::NextFrame();
    }
}

void GameTutor::Place(float f) {
    if (!_pos) return;
    // The ends are read anew every frame: moving them bends the path at once.
    _pos->SetPosition({StartPos.x + (EndPos.x - StartPos.x) * f, StartPos.y + (EndPos.y - StartPos.y) * f,
                       _pos->Position().z});
}

double GameTutor::GetCurTime() const { return world().platform().clock ? world().clock().UtcNow() : 0.0; }
