// The small helpers that scenes of the household games lean on: the counting cards' dots, the
// fridge's door and shelves, and the patches that wait in their boxes.
#include "games/household/CountCardFade.h"
#include "games/household/FridgeController.h"
#include "games/household/FridgeDoorOpener.h"
#include "games/household/FridgeShelfKeeper.h"
#include "games/household/PatchesWaitingGate.h"
#include "household/fixture.h"

using namespace household_test;

TEST_F(HouseholdTest, CountCardDotsFadeWithTheirCard) {
    auto& card = t.Create("Card").Add<engine::SpriteRenderer>();
    auto& dots = t.Create("Dots", &card.gameObject()).Add<engine::SpriteRenderer>();
    auto& fade = card.gameObject().Add<CountCardFade>();
    fade._card = &card;
    fade._companions = {&dots, nullptr};  // a gap in the scene data is skipped
    for (float a : {0.0f, 0.4f, 1.0f}) {
        card.color.a = a;
        t.Step();
        EXPECT_FLOAT_EQ(dots.color.a, a) << "the dots run ahead of their card";
    }
}

TEST_F(HouseholdTest, FridgeDoorSwingsOnceForEveryRiseOfTheScoreButNeverHalfWay) {
    auto& fridge = t.Create("Fridge").Add<FridgeController>();
    engine::Animator& door = Anim("Door");
    auto& opener = t.Create("Opener").Add<FridgeDoorOpener>();
    opener._fridge = &fridge;
    opener._door = &door;
    t.Step();
    EXPECT_EQ(Count(door, "Open"), 0) << "nothing has been put in yet";

    MiniGameController::Score = 1;
    t.Step(3);
    EXPECT_EQ(Count(door, "Open"), 1);

    fridge.IsOpened = true;  // the door is swinging: the next drop waits for it to shut
    MiniGameController::Score = 3;
    t.Step(3);
    EXPECT_EQ(Count(door, "Open"), 1);
    fridge.IsOpened = false;
    t.Step(3);
    EXPECT_EQ(Count(door, "Open"), 2) << "two drops during one swing open the door once more";

    MiniGameController::Score = 0;  // a new play
    t.Step(3);
    EXPECT_EQ(Count(door, "Open"), 2);
    EXPECT_EQ(opener.seen(), 0);
    MiniGameController::Score = 1;
    t.Step();
    EXPECT_EQ(Count(door, "Open"), 3) << "the first food of a new play opens the door again";
}

TEST_F(HouseholdTest, FoodInTheFridgeStaysAtShelfSizeWhateverALaterClipDoes) {
    auto& inside = Place("Inside", {0, 0});
    auto& in = Piece<Pickable>("In", {0, 0}, inside);
    auto& out = Piece<Pickable>("Out", {3, 0}, inside);
    auto& keeper = t.Create("Keeper").Add<FridgeShelfKeeper>();
    keeper._foods = {&in, &out, nullptr};
    keeper._shelfScale = 0.5f;
    in.IsCollected = true;
    for (GameObject* o : {&in.gameObject(), &out.gameObject()}) o->localScale = {2, 2, 3};
    t.Step();
    EXPECT_EQ(in.gameObject().localScale, (Vec3{0.5f, 0.5f, 3}));
    EXPECT_EQ(out.gameObject().localScale, (Vec3{2, 2, 3})) << "a food on the counter keeps its size";

    in.gameObject().localScale = {2, 2, 3};  // the munch restarts its shrink from full size
    t.Step();
    EXPECT_EQ(in.gameObject().localScale, (Vec3{0.5f, 0.5f, 3}));
}

TEST_F(HouseholdTest, AWaitingPatchAnswersTouchesOnlyOnceItShowsInFull) {
    auto& spot = Place("Spot", {0, 0});
    auto& patch = Piece<Pickable>("Patch", {3, 0}, spot);
    patch._collider = patch.gameObject().Get<engine::BoxCollider>();
    auto* look = patch.gameObject().Get<engine::SpriteRenderer>();
    auto& gate = t.Create("Gate").Add<PatchesWaitingGate>();
    gate._patches = {&patch, nullptr};

    struct Case {
        bool set;
        float alpha;
        bool answers;
    } cases[] = {{false, 1, false}, {true, 0, false}, {true, 0.99f, false}, {true, 1, true}};
    for (const Case& c : cases) {
        patch.IsSet = c.set;
        look->color.a = c.alpha;
        t.Step();
        EXPECT_EQ(patch._collider->enabled, c.answers) << "set " << c.set << " alpha " << c.alpha;
    }
    // Once sewn on, the gate leaves the patch to its place.
    patch.IsCollected = true;
    patch._collider->enabled = false;
    t.Step();
    EXPECT_FALSE(patch._collider->enabled);
}
