/*
 * Records the x of each slot, shuffles the objects among the slots and sets them down on the
 * recorded values, so the places stay the same and only their occupants change. Each presenter
 * then runs its own routine to bring a piece.
 */
#include "games/household/FoodParent.h"

#include "engine/services.h"
#include "framework/PickableController.h"

void FoodParent::OnStart() { ShufflePresents(); }

void FoodParent::ShufflePresents() {
    const size_t n = _presents.size();
    if (_posX.size() < n) _posX.resize(n);
    // Read before any swap, because an x belongs to the slot and not to the object standing in it.
    for (size_t i = 0; i < n; ++i) _posX[i] = _presents[i] ? _presents[i]->Position().x : 0;
    auto& random = world().random();
    for (size_t i = 0; i < n; ++i) {
        const int a = random.Range(0, static_cast<int>(n));
        if (a < 0 || static_cast<size_t>(a) >= n) continue;
        // With A at -3 and B at 3, drawing 1 for slot 0 swaps them; drawing 1 again for slot 1
        // changes nothing, so B ends at -3 and A at 3.
        _tempGO = _presents[a];
        _presents[a] = _presents[i];
        _presents[i] = _tempGO;
    }
    for (size_t i = 0; i < n; ++i) {
        // The recorded world x goes back as a local x: the row's parent is expected at the origin.
        if (_presents[i]) _presents[i]->localPosition = {_posX[i], 0, 0};
        if (i < _presentsBox.size() && _presentsBox[i])
            _presentsBox[i]->StartRoutine(_presentsBox[i]->SetObject(0, -11));
    }
}

void FoodParent::SetThree() {
    for (size_t i = 0; i < _presents.size() && i < _presentsBox.size(); ++i)
        if (PickableController* box = _presentsBox[i]) box->StartRoutine(box->SetObject(0, -11));
}
