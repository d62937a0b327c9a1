/*
 * Turns a tap into either a find or an error, and repeats a hint while the object is wanted.
 * Bubble sets IsCurrent; a correct tap sets IsCollected, scores and starts the bubble's next
 * request.
 */
#include "games/puzzles/SearchObj.h"

#include "core/MasterAudioMiniController.h"
#include "framework/GameTutor.h"
#include "framework/MiniGameController.h"
#include "games/puzzles/Bubble.h"

namespace {
constexpr float kFirstHint = 7;
constexpr float kHintEvery = 10;
constexpr float kNextAsk = 2;
}  // namespace

void SearchObj::OnStart() { StartRoutine(CheckTutor(kFirstHint)); }

void SearchObj::OnPressBegin() {
    // IsCurrent stays true after a find, so IsCollected is what makes a second tap an error
    // instead of another point.
    if (!IsCurrent || IsCollected) {
        PlaySoundIfPresent(SoundNames::error);
        return;
    }
    if (_anim) _anim->SetTrigger("Hide");
    PlaySoundIfPresent(SoundNames::collectitem);
    PlaySoundIfPresent(SoundNames::laugh01);
    // Set before SetObject is started, because the bubble's draw passes over collected objects.
    IsCollected = true;
    MiniGameController::Score += 1;
    if (_controller) _controller->CheckScore();
    if (_bubbleAnim) _bubbleAnim->SetTrigger("Off");
    // Run by this object, so it must stay active until the bubble has asked again.
    if (_bubble) _bubble->StartRoutineOn(gameObject(), _bubble->SetObject(kNextAsk));
}

engine::Routine SearchObj::CheckTutor(float delay) {
    co_await engine::Wait{delay};
    for (;;) {
        // The state is tested afresh at about 7, 17 and 27 seconds, so an object that becomes
        // wanted in between waits for the next of these.
        if (IsCurrent && !IsCollected && _tutor) {
            _tutor->StartPos = gameObject().Position();
            _tutor->EndPos = gameObject().Position();
            _tutor->ShowTutor(true);
        }
        co_await engine::Wait{kHintEvery};
    }
}
