#include "framework/Pickable.h"

#include <algorithm>
#include <cmath>

#include "engine/input.h"
#include "framework/GameTutor.h"
#include "framework/MiniGameController.h"

using engine::Vec3;

float Pickable::_t = 15;
bool Pickable::_needTutor = false;

using engine::Approach;

void Pickable::OnCreate() {
    engine::GameObject& self = gameObject();
    _collider = self.Get<engine::BoxCollider>();
    _animPickable = self.Get<engine::Animator>();
    _renderer = self.Get<engine::SpriteRenderer>();
    _camera = world().MainCamera();
    _posZ = self.Position().z;
    _startScale = self.localScale.x;
}

void Pickable::OnStart() {
    _needTutor = true;
    _tutorCheck = StartRoutine(CheckTutor(5));
}

void Pickable::OnFrame() {
    // The idle countdown runs on the physics step, once per piece per frame: with more pieces on
    // the table the hint comes back sooner.
    if (!_needTutor) {
        _t -= world().time().fixedDeltaTime;
        if (_t < -30) _needTutor = true;
    }

    engine::Input& input = world().input();
    if (input.touchCount() == 0) {
        // The touches vanished without an end (focus lost): the drag is over, the piece stays put.
        _dragging = false;
        return;
    }
    if (!_camera) return;

    // Only the first finger drags; the others are ignored.
    const engine::Touch& touch = input.GetTouch(0);
    Vec3 onScreen = _camera->ScreenToWorld(touch.position);
    Vec3 point{onScreen.x, onScreen.y, 0};
    engine::GameObject& self = gameObject();

    switch (touch.phase) {
        case engine::TouchPhase::Began:
            // Every piece remembers where it stood, touched or not.
            _startPos = self.localPosition;
            if (!_collider || !_collider->enabled || !_collider->OverlapPoint(point.xy())) return;
            _delta = self.Position() - point;
            _dragging = true;
            PlayPickSound();
            break;
        case engine::TouchPhase::Moved:
            if (!_dragging) return;
            if (_renderer) _renderer->sortingOrder = 27;
            self.SetPosition(point + _delta);
            TouchAnimation();
            if (InsidePlaceBounds())
                NearPlaceAnimation();
            else
                FarPlaceAnimation();
            break;
        case engine::TouchPhase::Stationary:
            break;
        case engine::TouchPhase::Ended:
            if (!_dragging) return;
            if (InsidePlaceBounds())
                CorrectDrop();
            else
                Miss();
            break;
        case engine::TouchPhase::Canceled:
            _dragging = false;
            break;
    }
}

bool Pickable::InsidePlaceBounds() const {
    if (!_pickablePlace) return false;
    Vec3 p = gameObject().Position();
    Vec3 q = _pickablePlace->Position();
    return std::fabs(p.x - q.x) <= BoundX && std::fabs(p.y - q.y) <= BoundY;
}

void Pickable::CorrectDrop() {
    EndTouchAnimation();
    if (_animPickable) _animPickable->SetTrigger("TruePos");
    Vec3 q = _pickablePlace->Position();
    _posZ = q.z;
    gameObject().SetPosition({q.x, q.y, _posZ});
    IsCollected = true;
    if (_renderer) _renderer->sortingOrder = 20;
    MiniGameController::Score += 1;
    if (_controller) _controller->CheckScore();
    if (_collider) _collider->enabled = false;
    // A correct move quiets the hints for a while.
    _needTutor = false;
    _t = 8;
    NextStep();
    _dragging = false;
}

void Pickable::Miss() {
    EndTouchAnimationMiss();
    if (_animPickable) _animPickable->SetTrigger("FalsePos");
    gameObject().localPosition = {_startPos.x, _startPos.y, 0};
    if (_renderer) _renderer->sortingOrder = 21;
    _needTutor = true;
    _dragging = false;
}

engine::Routine Pickable::CheckTutor(float delay) {
    co_await engine::Wait{delay};
    for (;;) {
        if (IsSet && !IsCollected && _needTutor && _tutor && _pickablePlace) {
            _tutor->StartPos = gameObject().Position();
            _tutor->EndPos = _pickablePlace->Position();
            _tutor->ShowTutor(true);
        }
        co_await engine::Wait{5};
    }
}

engine::Routine Pickable::Show() {
    const float duration = 1;
    float elapsed = 0;
    Vec3 scale = gameObject().localScale;
    while (elapsed < duration) {
        elapsed += world().time().deltaTime;
        float f = std::min(1.0f, elapsed / duration);
        scale.x = Approach(scale.x, _startScale, f);
        scale.y = Approach(scale.y, _startScale, f);
        gameObject().localScale = scale;
        co_await engine::NextFrame();
    }
    IsSet = true;
    if (_collider) {
        _collider->enabled = false;
        _collider->enabled = true;
    }
}
