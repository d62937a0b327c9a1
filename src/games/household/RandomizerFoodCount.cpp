/*
 * Each batch rearranges columns and targets, then sends all presenters the same piece number.
 */
#include "games/household/RandomizerFoodCount.h"

#include "engine/services.h"
#include "framework/MiniGameController.h"
#include "framework/PickableController.h"

void RandomizerFoodCount::OnStart() {
    _counter = 0;
    ShuffleColumns();
    ShowPickable();
}

void RandomizerFoodCount::ShowPickable() {
    // A score of 0 passes as well, since 0 % 3 is 0; at 4 the counter stays put.
    if (MiniGameController::Score % 3 != 0) return;
    ShuffleColumns();
    ShuffleTargets();
    // Target positions are read during this call, so the target shuffle has to come first.
    SendAboveTargets(_spawners, _targets, 4, _counter);
    _counter += 1;
}

void RandomizerFoodCount::ShuffleTargets() {
    Randomizer::Shuffle(world().random(), _targets, _tempGO, _posX, _posY);
}

void RandomizerFoodCount::SetThree(float posY) {
    SetObjectInEveryColumn(_spawners, posY);
}
