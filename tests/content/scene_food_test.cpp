// The real picnic scene, played through touches: every food a friend takes goes into its mouth
// and is gone once the three friends munch, the food that completed the round too.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/content.h"
#include "engine/animator.h"
#include "framework/MiniGameController.h"
#include "games/household/FoodObj.h"
#include "support/harness.h"
#include "real_scene.h"

using testsupport::TestWorld;

TEST(FoodScene, EveryFoodTakenIsEatenWhenTheRoundIsComplete) {
    TestWorld t{false};
    LoadRealScene(t, 14);
    t.StepSeconds(2.2f);

    std::vector<FoodObj*> round;
    for (auto* f : t.world().FindComponents<FoodObj>())
        if (f->IsSet && !f->IsCollected) round.push_back(f);
    ASSERT_EQ(round.size(), 3u);
    for (FoodObj* f : round) {
        t.Drag(f->gameObject().Position().xy(), f->_pickablePlace->Position().xy());
        t.StepSeconds(0.5f);
    }
    ASSERT_EQ(MiniGameController::Score, 3);

    t.StepSeconds(1);
    for (FoodObj* f : round) {
        EXPECT_FLOAT_EQ(f->gameObject().localScale.x, 0) << f->gameObject().name;
        EXPECT_FLOAT_EQ(f->gameObject().localScale.y, 0) << f->gameObject().name;
    }
    // And the friends ask for three more.
    int offered = 0;
    for (auto* f : t.world().FindComponents<FoodObj>()) offered += f->IsSet && !f->IsCollected;
    EXPECT_EQ(offered, 3);
}

// The friends live while the child thinks, and a touch on one (not a food) gets a giggle and a
// wiggle at once; then it breathes on.
TEST(FoodScene, AFriendBreathesAndGigglesWhenTouched) {
    TestWorld t{false};
    LoadRealScene(t, 14);
    t.StepSeconds(1);
    const char* laughs[] = {"laugh01", "laugh02", "laugh03"};
    int i = 0;
    for (const char* name : {"Bear", "Bunny", "Monkey"}) {
        SCOPED_TRACE(name);
        engine::GameObject* body = t.world().Find(std::string("Game/Friends/") + name);
        ASSERT_NE(body, nullptr);
        auto* anim = body->Get<engine::Animator>();
        EXPECT_EQ(anim->currentClip(), "Breathe");
        t.mixer.Clear();
        t.Tap(body->Position().xy());
        EXPECT_EQ(anim->currentClip(), "Poke");
        ASSERT_FALSE(t.mixer.Played().empty());
        EXPECT_EQ(t.mixer.Played().back(), laughs[i++]);
        EXPECT_EQ(MiniGameController::Score, 0) << "a friend is no piece";
        t.StepSeconds(0.8f);
        EXPECT_EQ(anim->currentClip(), "Breathe");
    }
}
