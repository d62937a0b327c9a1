// A main object of the matching game: a clock, a pot, a lamp, a vase or the fruits. It sends its
// candidates out to their slots and, once solved, plays its own animation and drops the fakes.
#pragma once

#include <string>
#include <vector>

#include "engine/animator.h"
#include "engine/world.h"

class ConformityMain : public engine::Component {
public:
    // ---- scene data
    std::vector<engine::GameObject*> _objects;  // the candidates (each a PickableConformity)
    std::vector<engine::GameObject*> _targets;  // slot i receives candidate i
    engine::Animator* _anim = nullptr;          // its trigger follows the object's name

    // The trigger for a main object's name ("clock" -> "Clock" ...); empty for any other name.
    static const char* TriggerFor(const std::string& name);

    void HideFakes();
    engine::Routine MoveObjects();
};
