// One applique picture: it comes up whole, splits into its pieces, and once its last piece is
// back the parts vanish with a bubble and the next picture comes up.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/animator.h"
#include "engine/render.h"
#include "engine/world.h"

class AppliqueController;
class AppliquePiece;

class Applique : public engine::Component {
public:
    // ---- scene data
    AppliqueController* _appliqueController = nullptr;
    engine::Animator* _anim = nullptr;             // "Split"
    std::vector<engine::SpriteRenderer*> _parts;   // vanish when the picture is done
    std::vector<AppliquePiece*> _pieces;

    void OnStart() override;

    // The end of the picture, run by the piece that completed it; then picture num comes up.
    engine::Routine HideApplique(int32_t num);

private:
    engine::Routine ShowApplique(float delay);
};
