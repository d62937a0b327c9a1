#include "games/household/Present.h"

#include "core/MasterAudioMiniController.h"
#include "framework/MiniGameController.h"
#include "games/household/RandomizerPresents.h"

void Present::NextStep() {
    gameObject().SetParent(_go, true);
    const int32_t score = MiniGameController::Score;
    // Batches 1 to 6 follow scores 3 to 18; there is no seventh.
    if (score >= 3 && score <= 18 && score % 3 == 0 && _randomizer) _randomizer->SetThree(1, score / 3);
}

void Present::PlayPickSound() { PlaySoundIfPresent(SoundNames::click); }

void Present::TouchAnimation() {
    if (_figure) _figure->sortingOrder = 28;
}

void Present::EndTouchAnimation() {
    if (_figure) _figure->sortingOrder = 21;
    PlaySoundIfPresent(SoundNames::collectitem);
}

void Present::EndTouchAnimationMiss() {
    PlaySoundIfPresent(SoundNames::error);
    if (_figure) _figure->sortingOrder = 22;
}

// Back where it was taken, the figure lies one step above the present again.
void Present::PutBackAnimation() {
    auto* own = gameObject().Get<engine::SpriteRenderer>();
    if (_figure) _figure->sortingOrder = (own ? own->sortingOrder : 21) + 1;
}
