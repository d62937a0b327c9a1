#include "games/puzzles/PuzzlePiece.h"

#include <algorithm>
#include <string>

#include "core/MasterAudioMiniController.h"
#include "engine/services.h"
#include "framework/GameTutor.h"
#include "framework/MiniGameController.h"
#include "engine/math.h"
#include "games/puzzles/Puzzle.h"

namespace {
constexpr float kTurnSeconds = 0.5f;
constexpr float kUprightScale = 1.521f;
constexpr float kGrowSeconds = 1;
constexpr float kHintEvery = 10;
constexpr int kPiecesPerPicture = 8;
}  // namespace

void PuzzlePiece::OnCreate() {
    // No piece answers taps before its first start turn is over.
    _collider = gameObject().Get<engine::BoxCollider>();
    if (_collider) _collider->enabled = false;
}

void PuzzlePiece::OnFrame() { CheckTutor(); }

void PuzzlePiece::OnPressBegin() {
    // Taps are ignored from this one on: a second finger in the next frame, before the turn has
    // begun, would otherwise start a turn of its own from a pose half way.
    if (_collider) _collider->enabled = false;
    StartRoutine(Rotate(0, false));
}

engine::Routine PuzzlePiece::Rotate(float delay, bool isRandom) {
    PlaySoundIfPresent(SoundNames::whooshfast);
    co_await engine::Wait{delay};

    engine::GameObject& self = gameObject();
    const engine::Quat start = self.localRotation;
    // The draw is made on every turn, also when a tap turn does not use it.
    const int quarters = world().random().Range(1, 4);
    const float angle = isRandom ? 90.0f * static_cast<float>(quarters) : -90.0f;
    const engine::Quat target = engine::Normalize(engine::Quat::FromZ(angle) * start);

    float elapsed = 0;
    while (elapsed < kTurnSeconds) {
        // Taps are ignored for the whole turn.
        if (_collider) _collider->enabled = false;
        self.localRotation = engine::Slerp(start, target, std::min(1.0f, 2 * elapsed));
        elapsed += world().time().deltaTime;
        co_await engine::NextFrame();
    }
    self.localRotation = target;
    if (_collider) _collider->enabled = true;
    CheckRotation();
}

void PuzzlePiece::CheckRotation() {
    if (!engine::SameOrientation(gameObject().localRotation, engine::Quat::Identity())) return;

    if (_collider) _collider->enabled = false;
    StartRoutine(Scale());
    IsCollected = true;
    MiniGameController::Score += 1;
    if (_controller) _controller->CheckScore();
    if (MiniGameController::Score % kPiecesPerPicture == 0) {
        if (_puzzle) _puzzle->StartRoutineOn(gameObject(), _puzzle->HidePuzzle());
        PlaySoundIfPresent(SoundNames::collectitem);
    }
    world().log().Line(std::to_string(MiniGameController::Score));
}

engine::Routine PuzzlePiece::Scale() {
    engine::GameObject& self = gameObject();
    for (engine::Easing ease(kGrowSeconds); !ease.done();) {
        const float f = ease.Step(world().time().deltaTime);
        self.localScale.x = engine::Approach(self.localScale.x, kUprightScale, f);
        self.localScale.y = engine::Approach(self.localScale.y, kUprightScale, f);
        co_await engine::NextFrame();
    }
}

void PuzzlePiece::CheckTutor() {
    // Taps do not reset the timer: the hint comes every ten seconds, upright or not.
    _t += world().time().deltaTime;
    if (_t <= kHintEvery) return;
    if (_tutor) {
        _tutor->StartPos = gameObject().Position();
        _tutor->EndPos = gameObject().Position();
        _tutor->ShowTutor(true);
    }
    _t = 0;
}
