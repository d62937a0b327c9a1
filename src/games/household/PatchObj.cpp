/*
 * Keeps a patch's counter in the right drawing order, plays its sounds and works the box of its
 * group. The box routine runs three seconds after the start and again, without delay, after each
 * placement, once the group's count has gone up.
 */
#include "games/household/PatchObj.h"

#include "core/MasterAudioMiniController.h"
#include "framework/PickableController.h"
#include "games/household/Companions.h"
#include "games/household/RandomizerPatches.h"

void PatchObj::OnStart() {
    Pickable::OnStart();
    StartRoutine(OpenBox(3));
}

void PatchObj::PlayPickSound() { PlaySoundIfPresent(SoundNames::clothing); }

void PatchObj::TouchAnimation() { SetSortingOrder(_counter, 28); }

void PatchObj::EndTouchAnimation() {
    SetSortingOrder(_counter, 21);
    PlaySoundIfPresent(SoundNames::correctly);
}

void PatchObj::EndTouchAnimationMiss() {
    SetSortingOrder(_counter, 22);
    PlaySoundIfPresent(SoundNames::error);
}

// Back where it was taken, the counter lies one step above the piece again.
void PatchObj::PutBackAnimation() {
    auto* own = gameObject().Get<engine::SpriteRenderer>();
    SetSortingOrder(_counter, (own ? own->sortingOrder : 21) + 1);
}

void PatchObj::NextStep() {
    gameObject().SetParent(_go, true);
    // The group is stored before ShowOne is started below.
    if (_randomizer) _randomizer->PatchGroup = GroupNum;
    // Counted before OpenBox tests it: with a maximum of 5 and a count of 4, this drop makes it 5
    // and the box stays shut.
    if (PickController) PickController->NextPatchNum += 1;
    StartRoutine(OpenBox(0));
    if (_randomizer) _randomizer->StartRoutine(_randomizer->ShowOne());
}

engine::Routine PatchObj::OpenBox(float delay) {
    // Decided when the sequence starts: a used-up group keeps its box shut.
    if (!PickController || PickController->NextPatchNum >= PickController->MaxPatchNum) co_return;
    // The count is not tested again after this wait, so a sequence once begun runs to its end.
    co_await engine::Wait{delay};
    PlaySoundIfPresent(SoundNames::box_open);
    if (_box) _box->SetActive(true);
    co_await engine::Wait{1};
    PlaySoundIfPresent(SoundNames::box_close);
    if (_box) _box->SetActive(false);
}
