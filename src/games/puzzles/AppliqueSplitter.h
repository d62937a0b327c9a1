// Moves a picture's pieces out to their waiting spots and makes them draggable. It sits on the
// picture's animated object, whose split animation calls the operation "Split".
#pragma once

#include <vector>

#include "engine/math.h"
#include "engine/world.h"

class AppliqueSplitter : public engine::Component {
public:
    // ---- scene data
    std::vector<engine::GameObject*> _parts;   // the pieces (each an AppliquePiece with a collider)
    std::vector<engine::GameObject*> _places;  // spot i receives piece i
    std::vector<engine::Vec3> _pos;            // working positions, one per piece

    AppliqueSplitter();

    // Over 1.5 s the pieces move onto their spots, draggable from the first step.
    engine::Routine Split();
};
