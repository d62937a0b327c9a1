/*
 * Opens the fridge once per batch, then has each column presenter grow the item with the current
 * batch number. The start and later scores go through the same check.
 */
#include "games/household/RandomizerPizza.h"

#include "core/MasterAudioMiniController.h"
#include "framework/MiniGameController.h"
#include "framework/PickableController.h"

void RandomizerPizza::OnStart() {
    _counter = 0;
    ShuffleColumns();
    ShowPickable();
}

void RandomizerPizza::ShowPickable() {
    const int32_t score = MiniGameController::Score;
    // Of the multiples of 3, 18 is the last to pass; 21 is stopped by the limit.
    if (score > 20 || score % 3 != 0) return;
    ShuffleColumns();
    if (_fridgeAnim) _fridgeAnim->SetTrigger("Open");
    PlaySoundIfPresent(SoundNames::refrigeratoropen);
    for (size_t i = 0; i < _objects.size() && i < _spawners.size(); ++i)
        if (PickableController* spawner = _spawners[i]) spawner->StartRoutine(spawner->ShowPickable(4.1f, _counter));
    // Only a call that passed the check uses up a number.
    _counter += 1;
}

void RandomizerPizza::SetThree(float posY) {
    SetObjectInEveryColumn(_spawners, posY);
}
