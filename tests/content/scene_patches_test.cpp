// The real patches scene, played through touches: a patch waiting unseen in its sewing box stays
// there whatever the child does with the box, and comes into play only once it has flown out.
#include <gtest/gtest.h>

#include "content/content.h"
#include "framework/MiniGameController.h"
#include "framework/PickableController.h"
#include "games/household/PatchObj.h"
#include "support/harness.h"
#include "real_scene.h"

using testsupport::TestWorld;

TEST(PatchesScene, AWaitingPatchCannotBeDraggedOutOfItsBoxUnseen) {
    TestWorld t{false};
    LoadRealScene(t, 11);
    t.StepSeconds(1);

    // The first patch of the first group, still inside its box.
    PatchObj* patch = nullptr;
    for (auto* p : t.world().FindComponents<PatchObj>())
        if (p->GroupNum == 0 && p->PickController && p->PickController->_objects.front() == p) patch = p;
    ASSERT_NE(patch, nullptr);
    engine::Vec2 box = patch->gameObject().Position().xy();
    engine::Vec2 shape = patch->_pickablePlace->Position().xy();

    t.Drag(box, shape);
    EXPECT_EQ(MiniGameController::Score, 0);
    EXPECT_FALSE(patch->IsCollected);
    for (auto* p : t.world().FindComponents<PatchObj>())
        EXPECT_FALSE(p->dragging()) << p->gameObject().name;

    // Out of its box and over its garment, the same patch goes onto its shape.
    t.StepSeconds(4);
    ASSERT_TRUE(patch->IsSet);
    t.Drag(patch->gameObject().Position().xy(), shape);
    EXPECT_EQ(MiniGameController::Score, 1);
    EXPECT_TRUE(patch->IsCollected);
}
