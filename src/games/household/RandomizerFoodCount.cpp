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
    if (MiniGameController::Score % 3 != 0) return;
    ShuffleColumns();
    ShuffleTargets();
    for (size_t i = 0; i < _objects.size(); ++i) {
        if (i >= _spawners.size() || i >= _targets.size() || !_spawners[i] || !_targets[i]) continue;
        // Slot i keeps its place, so presenter i always sends its piece above slot i.
        PickableController* spawner = _spawners[i];
        spawner->StartRoutine(spawner->ShowPickableFromSides(_targets[i]->Position().x, 4, _counter));
    }
    _counter += 1;
}

void RandomizerFoodCount::ShuffleTargets() {
    Randomizer::Shuffle(world().random(), _targets, _tempGO, _posX, _posY);
}

void RandomizerFoodCount::SetThree(float posY) {
    for (size_t i = 0; i < _objects.size() && i < _spawners.size(); ++i)
        if (PickableController* spawner = _spawners[i]) spawner->StartRoutine(spawner->SetObject(0, posY));
}
