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
    if (!_camera) return;
    const engine::Input& input = world().input();
    if (_dragging) {
        FollowFinger(input);
        return;
    }
    PickUp(input);
}

Vec3 Pickable::TouchPoint(const engine::Touch& touch) const {
    Vec3 onScreen = _camera->ScreenToWorld(touch.position);
    return {onScreen.x, onScreen.y, 0};
}

void Pickable::FollowFinger(const engine::Input& input) {
    // The touch of the finger that took the piece. The same id beginning again means that touch
    // was dropped on the way (a down without an up) and a new one started.
    const engine::Touch* touch = nullptr;
    for (const engine::Touch& t : input.touches())
        if (t.fingerId == _finger && t.phase != engine::TouchPhase::Began) {
            touch = &t;
            break;
        }
    if (!touch) {
        // The finger vanished without an end (focus lost, for example).
        PutBack();
        return;
    }
    engine::GameObject& self = gameObject();
    switch (touch->phase) {
        case engine::TouchPhase::Began:
        case engine::TouchPhase::Stationary:
            break;
        case engine::TouchPhase::Moved:
            if (_renderer) _renderer->sortingOrder = 27;
            self.SetPosition(TouchPoint(*touch) + _delta);
            TouchAnimation();
            if (InsidePlaceBounds())
                NearPlaceAnimation();
            else
                FarPlaceAnimation();
            break;
        case engine::TouchPhase::Ended:
            if (InsidePlaceBounds())
                CorrectDrop();
            else
                Miss();
            break;
        case engine::TouchPhase::Canceled:
            PutBack();
            break;
    }
}

void Pickable::PickUp(const engine::Input& input) {
    if (!_collider || !_collider->enabled) return;
    std::vector<Pickable*> pieces;  // looked up once, and only when a finger begins on this piece
    for (const engine::Touch& t : input.touches()) {
        if (t.phase != engine::TouchPhase::Began) continue;
        Vec3 point = TouchPoint(t);
        if (!_collider->OverlapPoint(point.xy())) continue;
        if (pieces.empty()) pieces = world().FindComponents<Pickable>();
        if (!TakesFinger(input, t, point, pieces)) continue;
        engine::GameObject& self = gameObject();
        _startPos = self.localPosition;
        _orderAtPickUp = _renderer ? _renderer->sortingOrder : 0;
        _delta = self.Position() - point;
        _dragging = true;
        _finger = t.fingerId;
        PlayPickSound();
        return;
    }
}

// A finger that begins on this piece takes it unless it already carries another piece, or another
// free piece under it lies in front.
bool Pickable::TakesFinger(const engine::Input& input, const engine::Touch& touch, Vec3 point,
                           const std::vector<Pickable*>& pieces) const {
    for (const Pickable* other : pieces) {
        if (other == this) continue;
        if (other->_dragging) {
            if (other->_finger == touch.fingerId && !FingerLifts(input, touch.fingerId)) return false;
            continue;
        }
        const engine::BoxCollider* c = other->_collider;
        if (!other->enabled || !c || !c->enabled || !c->OverlapPoint(point.xy())) continue;
        if (other->InFrontOf(*this)) return false;
    }
    return true;
}

// The old touch of this finger id ends in this frame: its id may begin again at once (a finger
// lifted and another pressed within one frame), and the piece it carried is being let go.
bool Pickable::FingerLifts(const engine::Input& input, int finger) {
    for (const engine::Touch& t : input.touches())
        if (t.fingerId == finger && (t.phase == engine::TouchPhase::Ended || t.phase == engine::TouchPhase::Canceled))
            return true;
    return false;
}

// Drawn in front: the higher sorting order, then the nearer depth, then the later collider (the
// rule presses on colliders follow too).
bool Pickable::InFrontOf(const Pickable& other) const {
    const auto* mine = gameObject().Get<engine::Drawable>();
    const auto* theirs = other.gameObject().Get<engine::Drawable>();
    int a = mine ? mine->sortingOrder : 0, b = theirs ? theirs->sortingOrder : 0;
    if (a != b) return a > b;
    float za = gameObject().Position().z, zb = other.gameObject().Position().z;
    if (za != zb) return za < zb;
    return _collider->sequence() > other._collider->sequence();
}

// A cancelled or lost touch: the piece goes back to where it was picked up, and the scene comes
// back to rest around it (a door it opened closes, its place's outline goes) without a sound of
// success or failure: the child made no move.
void Pickable::PutBack() {
    gameObject().localPosition = _startPos;
    if (_renderer) _renderer->sortingOrder = _orderAtPickUp;
    _dragging = false;
    FarPlaceAnimation();
    PutBackAnimation();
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
    Vec3 scale = gameObject().localScale;
    for (engine::Easing ease(1); !ease.done();) {
        const float f = ease.Step(world().time().deltaTime);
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
