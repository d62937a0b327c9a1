// The doors game: a place's door stands open while its piece is carried near, the fridge door
// creaks once per opening, and after a drop the door shuts a second later while the box brings
// the next piece.
#include "games/household/SpawnObj.h"
#include "games/household/SpawnerBox.h"
#include "household/fixture.h"

using namespace household_test;

namespace {

// Scene with one box and two pieces that share the fridge's pair of door pictures. The parameter
// decides whether the first piece is food, which changes the creak but not the door's movement.
class DoorsGame : public HouseholdTest, public ::testing::WithParamInterface<bool> {
protected:
    SpawnerBox* box = nullptr;
    SpawnObj* first = nullptr;
    SpawnObj* second = nullptr;
    engine::SpriteRenderer* opened = nullptr;
    engine::SpriteRenderer* closed = nullptr;
    const Vec2 inBox{-7, -2};

    void SetUp() override {
        HouseholdTest::SetUp();
        auto& fridge = Place("Fridge", {5, 2});
        opened = &t.Create("FridgeOpen", &fridge).Add<engine::SpriteRenderer>();
        closed = &t.Create("FridgeShut", &fridge).Add<engine::SpriteRenderer>();
        opened->enabled = false;
        // Box and pieces refer to each other, so the box starts empty and the loop below adds each
        // piece once it exists.
        box = &Presenter<SpawnerBox>("Box", {});
        first = &Piece<SpawnObj>("Milk", inBox, fridge);
        second = &Piece<SpawnObj>("Ball", inBox, Place("Cupboard", {5, -2}));
        for (SpawnObj* p : {first, second}) {
            p->gameObject().localScale = {0, 0, 1};
            p->_box = box;
            p->_doorOpened = opened;
            p->_doorClosed = closed;
            box->_objects.push_back(p);
        }
        first->_food = GetParam();
        t.random.UseScript();
        t.random.script.ints = {0, 1};  // the milk first, then the ball
        // The box brings out its first piece in this frame, so the script must be in place before
        // it, and one pop has already sounded when a test body begins.
        t.Step();
    }
    bool food() const { return GetParam(); }
    // Both pictures must agree: the open one shown and the shut one hidden.
    bool Open() const { return opened->enabled && !closed->enabled; }
};

TEST_P(DoorsGame, BoxBringsItsFirstPieceWithTwoPops) {
    EXPECT_EQ(Played(), (Names{"bubbleeffectcreate"}));
    t.Step();
    EXPECT_EQ(Played(), (Names{"bubbleeffectcreate", "bubbleeffectcreate"}));
    t.StepSeconds(1.6f);
    EXPECT_FLOAT_EQ(first->gameObject().localScale.x, 8.5f);
    EXPECT_FALSE(second->IsSet);
}

TEST_P(DoorsGame, DoorOpensWithinFiveUnitsAndCreaksOncePerOpening) {
    t.StepSeconds(1.7f);
    t.mixer.Clear();
    const int creak = food() ? 1 : 0;
    t.TouchBegin(inBox);
    EXPECT_TRUE(Played().empty());  // picking up is silent
    t.TouchMove({-3, -2});           // 8 units off: shown shut
    EXPECT_FALSE(Open());
    EXPECT_TRUE(first->closed());
    // The fridge stands at (5, 2). Five units across is enough to open the door, and nine units of
    // height do not keep it shut.
    t.TouchMove({0, -7});  // 5 across and 9 down: near enough
    EXPECT_TRUE(Open());
    t.TouchMove({1, -2});
    EXPECT_EQ(Count("refrigeratoropen"), creak);
    // Seven units across shuts the door again, so the next approach counts as a new opening with
    // its own creak.
    t.TouchMove({-2, -2});
    EXPECT_FALSE(Open());
    t.TouchMove({1, -2});
    EXPECT_TRUE(Open());
    EXPECT_EQ(Count("refrigeratoropen"), 2 * creak);
    // Let go eight units away, the piece counts as missed and is back in the box without another
    // frame passing.
    t.TouchMove({-3, -2});
    t.TouchEnd();
    EXPECT_EQ(Count("error"), 1);
    EXPECT_EQ(At(*first), inBox);
}

TEST_P(DoorsGame, DoorShutsASecondAfterTheDropWhileTheNextPieceComesOut) {
    t.StepSeconds(1.7f);
    t.mixer.Clear();
    DropOnPlace(*first);
    ASSERT_TRUE(first->IsCollected);
    EXPECT_EQ(Count("bubbleeffectcreate"), 1);
    t.Step();
    EXPECT_EQ(Count("bubbleeffectcreate"), 2);
    // With the single step before it this makes about 0.92 seconds since the drop, just short of
    // the shutting; the next 0.15 brings it to about 1.07, just past.
    t.StepSeconds(0.9f);
    EXPECT_TRUE(Open());
    t.StepSeconds(0.15f);
    EXPECT_FALSE(Open());
    // About 1.67 seconds after the drop, long enough for the second piece to reach its full 8.5.
    t.StepSeconds(0.6f);
    EXPECT_FLOAT_EQ(second->gameObject().localScale.x, 8.5f);
    EXPECT_EQ(At(*first), At(*first->_pickablePlace));
}

INSTANTIATE_TEST_SUITE_P(FoodAndToy, DoorsGame, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Food" : "Toy"; });

}  // namespace
