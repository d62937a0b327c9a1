/*
 * Picks a character, a waiting time and an end point once at start, then moves that character out
 * and, on request, back. ShowChar and HideChar both write its localPosition, so only one may run
 * at a time. The handle in Show lets HideChar end the other.
 */
#include "games/puzzles/RandomChar.h"

#include <algorithm>

#include "core/MasterAudioMiniController.h"
#include "engine/services.h"
#include "engine/math.h"

namespace {
constexpr float kComeOutHeight = 13;
constexpr float kGoBackSeconds = 1;
}  // namespace

engine::GameObject* RandomChar::Chosen() const {
    // With an empty list _charNum stays 0, which fails the size test and gives null.
    if (_charNum < 0 || static_cast<size_t>(_charNum) >= _chars.size()) return nullptr;
    return _chars[static_cast<size_t>(_charNum)];
}

void RandomChar::OnStart() {
    if (_chars.empty()) return;  // nobody to peek out
    engine::Random& random = world().random();
    _charNum = random.Range(0, static_cast<int>(_chars.size()));
    _showTime = random.Range(20.0f, 60.0f);
    // Taken before any movement, because HideChar needs the resting place to return to.
    if (engine::GameObject* c = Chosen()) _startPos = c->localPosition;
    _endPos = {random.Range(-8.0f, 8.0f), kComeOutHeight, 0};
    Show = StartRoutine(ShowChar(_showTime));
}

engine::Routine RandomChar::ShowChar(float delay) {
    co_await engine::Wait{delay};
    PlaySoundIfPresent(SoundNames::laugh01);
    // Half speed: there after two seconds of real time, and held until six.
    float elapsed = 0;
    do {
        elapsed += world().time().deltaTime * 0.5f;
        // Each step starts from the current position, not from _startPos, with elapsed as the
        // fraction.
        if (engine::GameObject* c = Chosen()) c->localPosition = engine::ApproachXY(c->localPosition, _endPos, elapsed);
        co_await engine::NextFrame();
    } while (elapsed < 3);
}

engine::Routine RandomChar::HideChar() {
    // Left running, ShowChar would keep pulling the character towards _endPos during the way back.
    StopRoutine(Show);
    PlaySoundIfPresent(SoundNames::laugh01);
    for (engine::Easing ease(kGoBackSeconds);;) {
        const float f = ease.Step(world().time().deltaTime);
        if (engine::GameObject* c = Chosen()) c->localPosition = engine::ApproachXY(c->localPosition, _startPos, f);
        if (ease.done()) break;
        co_await engine::NextFrame();
    }
}
