// Loads a real scene, built by its real builder with the game's pictures, into a test world, with
// the game's shared score and hint state back at their start values.
#pragma once

#include "content/content.h"
#include "framework/MiniGameController.h"
#include "framework/Pickable.h"
#include "support/harness.h"

inline void LoadRealScene(testsupport::TestWorld& t, int scene) {
    content::AddSprites(t.sprites);
    content::RegisterScenes(t.world());
    MiniGameController::Score = 0;
    Pickable::_t = 15;
    Pickable::_needTutor = false;
    t.world().LoadScene(scene);
    t.Step();
}
