/*
 * SetObject is a plain function that returns the base routine, so its sound plays at the call,
 * before any delay.
 */
#include "games/household/SpawnerBox.h"

#include "core/MasterAudioMiniController.h"

void SpawnerBox::OnStart() {
    _counter = 0;
    StartRoutine(SetObject(0, 8.5f));
}

engine::Routine SpawnerBox::SetObject(float delay, float posY) {
    PlaySoundIfPresent(SoundNames::bubbleeffectcreate);
    return PickableController::SetObject(delay, posY);
}
