#include "games/household/Randomizer.h"

#include "framework/PickableController.h"

void Randomizer::OnStart() { ShuffleColumns(); }

void Randomizer::ShuffleColumns() { Shuffle(world().random(), _objects, _tempGO, _posX, _posY); }

void Randomizer::Shuffle(engine::Random& random, std::vector<engine::GameObject*>& objects,
                         engine::GameObject*& temp, std::vector<float>& xs, std::vector<float>& ys) {
    const size_t n = objects.size();
    if (n == 0) return;
    // Short recording arrays would leave slots without a position to go back to.
    if (xs.size() < n) xs.resize(n, 0.0f);
    if (ys.size() < n) ys.resize(n, 0.0f);

    // The slots keep their positions, read fresh every time so outside moves are taken over.
    for (size_t i = 0; i < n; ++i) {
        if (!objects[i]) continue;
        xs[i] = objects[i]->localPosition.x;
        ys[i] = objects[i]->localPosition.y;
    }
    // Every slot draws over the whole array, in slot order.
    for (size_t i = 0; i < n; ++i) {
        int a = random.Range(0, static_cast<int>(n));
        if (a < 0 || static_cast<size_t>(a) >= n) continue;
        temp = objects[a];
        objects[a] = objects[i];
        objects[i] = temp;
    }
    for (size_t i = 0; i < n; ++i)
        if (objects[i]) objects[i]->localPosition = {xs[i], ys[i], 0};
}

void Randomizer::SetObjectInEveryColumn(const std::vector<PickableController*>& spawners, float posY) const {
    for (size_t i = 0; i < _objects.size() && i < spawners.size(); ++i)
        if (PickableController* spawner = spawners[i]) spawner->StartRoutine(spawner->SetObject(0, posY));
}

void Randomizer::SendAboveTargets(const std::vector<PickableController*>& spawners,
                                  const std::vector<engine::GameObject*>& targets, float y, int num) const {
    for (size_t i = 0; i < _objects.size(); ++i) {
        if (i >= spawners.size() || i >= targets.size() || !spawners[i] || !targets[i]) continue;
        // Slot i keeps its place, so presenter i always sends its piece above slot i.
        PickableController* spawner = spawners[i];
        spawner->StartRoutine(spawner->ShowPickableFromSides(targets[i]->Position().x, y, num));
    }
}
