// The real fridge scene, played through touches: the door swings open after every food that goes
// in, holds the foods back while it stands open, and shuts again with the food on its shelf.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/content.h"
#include "engine/render.h"
#include "framework/MiniGameController.h"
#include "games/household/FoodObj.h"
#include "games/household/FridgeController.h"
#include "support/harness.h"
#include "real_scene.h"

using testsupport::TestWorld;

namespace {

struct FridgeScene {
    TestWorld t{false};
    FridgeController* fridge = nullptr;

    FridgeScene() {
        LoadRealScene(t, 9);
        fridge = t.world().FindComponent<FridgeController>();
        t.StepSeconds(2.2f);  // the first three foods have grown on the counter
    }
    std::vector<FoodObj*> OnOffer() {
        std::vector<FoodObj*> out;
        for (auto* f : t.world().FindComponents<FoodObj>())
            if (f->IsSet && !f->IsCollected) out.push_back(f);
        return out;
    }
    engine::Vec2 At(const Pickable& p) { return p.gameObject().Position().xy(); }
    engine::Vec2 Door(const Pickable& p) { return p._pickablePlace->Position().xy(); }
};

}  // namespace

TEST(FridgeScene, AFoodGoesOntoItsShelfWhileTheDoorSwingsOpenAndShut) {
    FridgeScene s;
    ASSERT_NE(s.fridge, nullptr);
    auto offer = s.OnOffer();
    ASSERT_EQ(offer.size(), 3u);
    FoodObj* first = offer[0];
    FoodObj* next = offer[1];

    s.t.Drag(s.At(*first), s.Door(*first));
    EXPECT_EQ(MiniGameController::Score, 1);
    s.t.Step(2);
    EXPECT_TRUE(s.fridge->IsOpened);

    // While the door stands open the other foods stay where they are.
    engine::Vec2 before = s.At(*next);
    s.t.Drag(before, s.Door(*next));
    EXPECT_EQ(MiniGameController::Score, 1);
    EXPECT_FALSE(next->IsCollected);

    s.t.StepSeconds(2);
    EXPECT_FALSE(s.fridge->IsOpened);
    EXPECT_FLOAT_EQ(s.fridge->gameObject().localScale.x, 1) << "the door is shut all the way";
    EXPECT_LT((first->gameObject().Position() - first->_finalPos->Position()).Length(), 1e-4f);
    EXPECT_LT(first->gameObject().LossyScale().x, 0.4f) << "small enough for its shelf";
    EXPECT_TRUE(next->_collider->enabled);
}

TEST(FridgeScene, AFoodDroppedWhileTheDoorOpensSwingsItOpenAgainOnceShut) {
    FridgeScene s;
    auto offer = s.OnOffer();
    ASSERT_EQ(offer.size(), 3u);
    FoodObj* first = offer[0];
    FoodObj* second = offer[1];

    // The second food is picked up on the very frame the first one sets the door swinging, and
    // lands while the door is open.
    s.t.Drag(s.At(*first), s.Door(*first));
    s.t.TouchBegin(s.At(*second));
    ASSERT_TRUE(second->dragging());
    s.t.TouchMove(s.Door(*second));
    s.t.TouchEnd();
    ASSERT_EQ(MiniGameController::Score, 2);
    EXPECT_TRUE(s.fridge->IsOpened);

    // The door shuts after its swing, then opens once more for the second food.
    bool shut = false, reopened = false;
    for (int i = 0; i < 60 * 4 && !reopened; ++i) {
        s.t.Step();
        if (!s.fridge->IsOpened) shut = true;
        else if (shut) reopened = true;
    }
    EXPECT_TRUE(shut);
    EXPECT_TRUE(reopened);
}

// The fridge's thoughts never show up empty: whenever a bubble is on screen, it shows a food,
// from the start and through every new batch.
TEST(FridgeThoughts, NeverShowEmpty) {
    TestWorld t{false};
    LoadRealScene(t, 9);
    for (int frame = 0; frame < 60 * 12; ++frame) {
        t.Step();
        for (int i = 1; i <= 3; ++i) {
            engine::GameObject* bubble = t.world().Find("Game/Thoughts/Bubble" + std::to_string(i));
            ASSERT_NE(bubble, nullptr);
            if (!bubble->activeInHierarchy() || bubble->localScale.x < 0.05f) continue;
            EXPECT_NE(bubble->Find("Food")->Get<engine::SpriteRenderer>()->sprite, nullptr)
                << bubble->name << " is empty at frame " << frame;
        }
        if (frame == 60 * 4) {  // carry the three foods in, for the next batch's thoughts
            for (auto* f : t.world().FindComponents<FoodObj>())
                if (f->IsSet && !f->IsCollected) {
                    t.Drag(f->gameObject().Position().xy(), f->_pickablePlace->Position().xy());
                    t.StepSeconds(2);
                }
        }
    }
}
