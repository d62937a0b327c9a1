#include "games/household/Food.h"

#include "engine/animator.h"
#include "framework/Pickable.h"

engine::Routine Food::SetObject(float delay, float posY) { return PickableController::SetObject(delay, posY); }

void Food::EatFood(int num) {
    // The number comes from a scene event; a wrong one simply feeds nobody.
    if (num < 0 || num >= static_cast<int>(_objects.size()) || !_objects[num]) return;
    if (auto* anim = _objects[num]->gameObject().Get<engine::Animator>()) anim->SetTrigger("Eat");
}
