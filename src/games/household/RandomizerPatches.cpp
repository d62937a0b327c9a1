/*
 * Patches leave in two ways: an opening batch for all groups, then single ones for the group named
 * in PatchGroup. Both routines wait first, then shuffle, then aim at the target now standing in
 * the group's slot.
 */
#include "games/household/RandomizerPatches.h"

#include "framework/MiniGameController.h"
#include "framework/PickableController.h"

void RandomizerPatches::OnStart() {
    _counter = 0;
    ShuffleColumns();
    StartRoutine(ShowPickable());
}

engine::Routine RandomizerPatches::ShowPickable() {
    co_await engine::Wait{3};
    // Score is read after the wait, so a drop that brings it to 1 within those three seconds
    // cancels the batch.
    if (MiniGameController::Score % 3 != 0) co_return;
    ShuffleColumns();
    ShuffleTargets();
    SendAboveTargets(_spawners, _targets, 4, _counter);
    _counter += 1;
}

engine::Routine RandomizerPatches::ShowOne() {
    co_await engine::NextFrame();
    ShuffleColumns();
    ShuffleTargets();
    // Read after the frame wait, so a group set again in the meantime is the one that counts.
    const int32_t g = PatchGroup;
    // The shuffles have already run, so a group out of range still rearranges the scene.
    if (g < 0 || g >= static_cast<int32_t>(_spawners.size()) || g >= static_cast<int32_t>(_targets.size())) co_return;
    PickableController* spawner = _spawners[g];
    if (!spawner || !_targets[g]) co_return;
    // A used-up group's presenter brings nothing for an index equal to its patch count.
    spawner->StartRoutine(spawner->ShowPickableFromSides(_targets[g]->Position().x, 4, spawner->NextPatchNum));
}

void RandomizerPatches::ShuffleTargets() {
    Randomizer::Shuffle(world().random(), _targets, _tempGO, _posX, _posY);
}

void RandomizerPatches::SetThree(float posY) {
    SetObjectInEveryColumn(_spawners, posY);
}
