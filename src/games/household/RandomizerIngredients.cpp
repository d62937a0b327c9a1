/*
 * Hands one shared item number to all column presenters and moves on to the next number per batch.
 */
#include "games/household/RandomizerIngredients.h"

#include "framework/MiniGameController.h"
#include "framework/PickableController.h"

void RandomizerIngredients::OnStart() {
    _counter = 0;
    ShuffleColumns();
    ShowPickable();
}

void RandomizerIngredients::ShowPickable() {
    // The last score served is not remembered, so a second call at 6 brings another batch.
    if (MiniGameController::Score % 3 != 0) return;
    ShuffleColumns();
    for (size_t i = 0; i < _objects.size() && i < _spawners.size(); ++i)
        if (PickableController* spawner = _spawners[i]) spawner->StartRoutine(spawner->ShowPickable(_scale, _counter));
    // Raised after the loop, so all columns get the same number.
    _counter += 1;
}

void RandomizerIngredients::SetThree(float posY) {
    SetObjectInEveryColumn(_spawners, posY);
}
