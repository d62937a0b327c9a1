// Lets a set of scene objects trade places before each batch, so every batch stands in a new
// arrangement. The base of every batch controller of the household games.
//
// The shuffle: record every slot's local x and y, then for each slot in order draw a random slot
// over the whole array and swap the two, then put the object now in each slot at that slot's
// recorded (x, y) with z 0. Slots keep their positions; the objects move among them; the array
// keeps its new order.
#pragma once

#include <vector>

#include "engine/services.h"
#include "engine/world.h"

class PickableController;

class Randomizer : public engine::Component {
public:
    // ---- scene data
    std::vector<engine::GameObject*> _objects;  // the objects that trade places (the columns)
    engine::GameObject* _tempGO = nullptr;       // swap slot
    std::vector<float> _posX;                    // recorded local x per slot
    std::vector<float> _posY;                    // recorded local y per slot

    // Plain instances shuffle once when the scene starts; batch controllers replace this.
    void OnStart() override;

    void ShuffleColumns();

    // The shuffle itself, for every array that trades places the same way. Recording arrays
    // shorter than the shuffled one are lengthened first.
    static void Shuffle(engine::Random& random, std::vector<engine::GameObject*>& objects,
                        engine::GameObject*& temp, std::vector<float>& xs, std::vector<float>& ys);

protected:
    // What the batch controllers do with their column presenters, column i by presenter i
    // (columns without a presenter or target are skipped):
    // every presenter starts SetObject(0, posY): a random unplaced piece of its own grows in;
    void SetObjectInEveryColumn(const std::vector<PickableController*>& spawners, float posY) const;
    // every presenter slides its piece `num` in above the target now in its slot, at height y.
    void SendAboveTargets(const std::vector<PickableController*>& spawners,
                          const std::vector<engine::GameObject*>& targets, float y, int num) const;
};
