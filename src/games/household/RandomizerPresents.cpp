/*
 * OnStart brings batch 0, and Present::NextStep asks for the later ones through the same SetThree.
 */
#include "games/household/RandomizerPresents.h"

#include "framework/PickableController.h"

void RandomizerPresents::OnStart() {
    ShuffleColumns();
    SetThree(1, 0);
}

void RandomizerPresents::SetThree(float posY, int num) {
    ShuffleColumns();
    for (size_t i = 0; i < _objects.size() && i < _presentBox.size(); ++i) {
        PickableController* box = _presentBox[i];
        if (!box) continue;
        // num matters only with SameObjects, posY only without it; numbered presents grow to 1.
        if (SameObjects)
            box->StartRoutine(box->ShowPickable(1, num));
        else
            box->StartRoutine(box->SetObject(1, posY));
    }
}
