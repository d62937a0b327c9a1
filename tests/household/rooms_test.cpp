// Tidying the room and the bedroom: scale and outline rules of room things, the next thing from
// the presenter, and the bedroom's sound for each kind of thing.
#include "games/household/BedroomObj.h"
#include "games/household/RoomObj.h"
#include "household/fixture.h"

using namespace household_test;

namespace {

// Runs the same drag in a room and in a kitchen; the parameter is true for the kitchen, where the
// outline's order must stay untouched.
class RoomThing : public HouseholdTest, public ::testing::WithParamInterface<bool> {
protected:
    // This renderer sits on the shelf, the thing's place, and not on the thing itself.
    engine::SpriteRenderer* outline = nullptr;
    RoomObj* thing = nullptr;

    void SetUp() override {
        HouseholdTest::SetUp();
        auto& place = Place("Shelf", {4, 0});
        outline = &place.Add<engine::SpriteRenderer>();
        // 5 is neither of the orders a room sets, 21 and 0, so any write to the outline shows up.
        outline->sortingOrder = 5;
        thing = &Piece<RoomObj>("Bear", {-4, 0}, place);
        thing->gameObject().localScale = {0.6f, 0.6f, 0.6f};
        // A miss returns the thing to this scale, so it matches the scale the thing starts with.
        thing->_startScale = {0.6f, 0.6f, 0.6f};
        thing->_isKitchen = GetParam();
        thing->_placeRender = outline;
        thing->BoundX = thing->BoundY = 1;
        t.Step();
    }
    // The order to expect: the untouched 5 in a kitchen, the given one in a room.
    int Outline(int roomOrder) const { return GetParam() ? 5 : roomOrder; }
};

TEST_P(RoomThing, FullSizeWhileCarriedItsOwnSizeAfterAMissFullSizeOnItsPlace) {
    t.TouchBegin({-4, 0});
    EXPECT_EQ(thing->gameObject().localScale, (Vec3{0.6f, 0.6f, 0.6f}));  // not moved yet
    t.TouchMove({-2, 0});
    EXPECT_EQ(thing->gameObject().localScale, (Vec3{1, 1, 1}));
    EXPECT_EQ(outline->sortingOrder, Outline(21));
    t.TouchEnd();
    EXPECT_EQ(thing->gameObject().localScale, (Vec3{0.6f, 0.6f, 0.6f}));
    EXPECT_EQ(outline->sortingOrder, Outline(0));
    EXPECT_EQ(Played(), (Names{"click", "error"}));

    // The miss left 0 in the room, which is also the order expected after a correct drop. Going
    // back to 5 makes sure that the second drag has to write it again.
    outline->sortingOrder = 5;
    t.mixer.Clear();
    // Half a unit off the shelf's centre on both axes, which is still near enough to count as
    // placed.
    DragTo(*thing, {4.5f, 0.5f});
    ASSERT_TRUE(thing->IsCollected);
    EXPECT_EQ(thing->gameObject().localScale, (Vec3{1, 1, 1}));
    EXPECT_EQ(outline->sortingOrder, Outline(0));
    EXPECT_EQ(Played(), (Names{"click", "collectitem"}));

    // On its place it is held at full size whatever else scales it.
    thing->gameObject().localScale = {0.3f, 0.3f, 0.3f};
    t.Step();
    EXPECT_EQ(thing->gameObject().localScale, (Vec3{1, 1, 1}));
}

INSTANTIATE_TEST_SUITE_P(RoomAndKitchen, RoomThing, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Kitchen" : "Room"; });

class RoomPresenter : public HouseholdTest, public ::testing::WithParamInterface<bool> {};

// The parameter picks the scale at which the next thing ends: its own start scale, 0.8 for the
// hat, or that of the thing just placed, 0.6 for the bear.
TEST_P(RoomPresenter, CorrectDropBringsAnotherUnplacedThing) {
    const bool ownScale = GetParam();
    auto& shelf = Place("Shelf", {4, 0});
    auto& hook = Place("Hook", {4, 3});
    auto& bear = Piece<RoomObj>("Bear", {-4, 0}, shelf);
    auto& hat = Piece<RoomObj>("Hat", {-4, 3}, hook);
    bear._startScale = {0.6f, 0.6f, 0.6f};
    hat._startScale = {0.8f, 0.8f, 0.8f};
    // The hat waits at zero size, so the scale checked at the end can come only from the
    // presenter.
    hat.gameObject().localScale = {0, 0, 1};
    for (RoomObj* p : {&bear, &hat}) p->BoundX = p->BoundY = 1;
    auto& presenter = Presenter("Toys", {&bear, &hat});
    presenter._rndScale = ownScale;
    // Through this link a correct drop reaches the presenter and asks for the next thing.
    bear.PickController = hat.PickController = &presenter;
    t.random.UseScript();
    t.random.script.ints = {0, 1};  // the bear again (placed: drawn anew next frame), then the hat
    t.Step();

    DropOnPlace(bear);
    // Long enough for the second draw, which comes a frame later, and for the hat to grow to its
    // end scale.
    t.StepSeconds(1.7f);
    EXPECT_EQ(presenter.counter(), 1);
    EXPECT_TRUE(hat.IsSet);
    EXPECT_FLOAT_EQ(hat.gameObject().localScale.x, ownScale ? 0.8f : 0.6f);
    // The rejected draw of the bear makes no bubble; the single sound belongs to the hat.
    EXPECT_EQ(Count("bubbleeffectcreate"), 1);
}

INSTANTIATE_TEST_SUITE_P(EndScale, RoomPresenter, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "OwnScale" : "PlacedThingsScale"; });

// Each thing is first missed and then placed. The miss sounds alike for all kinds and leaves the
// thing free to be dragged again; the kind matters only for the sound of a correct drop.
TEST_F(HouseholdTest, EveryKindOfBedroomThingHasItsOwnSound) {
    struct Case {
        BedroomObj::ObjType type;
        Names sounds;
    };
    // The last case has a type with no sound of its own. It gives just the click of being picked
    // up, yet it is placed and moved under the bed like the others.
    const Case cases[] = {
        {BedroomObj::ObjType::pillow, {"click", "clothing"}},
        {BedroomObj::ObjType::hat, {"click", "cap"}},
        {BedroomObj::ObjType::book, {"click", "book"}},
        {BedroomObj::ObjType::bear, {"click", "toy"}},
        {BedroomObj::ObjType::shirt, {"click", "pyramid"}},
        {static_cast<BedroomObj::ObjType>(7), {"click"}},
    };
    auto& bed = t.Create("Bed");
    std::vector<BedroomObj*> things;
    for (size_t i = 0; i < std::size(cases); ++i) {
        // The things stand three units apart, from x = -7.5 to 7.5, each straight below its spot,
        // so a touch meets one thing at a time.
        const float x = -7.5f + 3.0f * static_cast<float>(i);
        auto& p = Piece<BedroomObj>("Thing" + std::to_string(i), {x, -3}, Place("Spot" + std::to_string(i), {x, 3}));
        p._type = cases[i].type;
        p._go = &bed;
        p.BoundX = p.BoundY = 0.5f;
        things.push_back(&p);
    }
    t.Step();
    for (size_t i = 0; i < std::size(cases); ++i) {
        t.mixer.Clear();
        Miss(*things[i]);
        EXPECT_EQ(Played(), (Names{"click", "error"})) << i;
        t.mixer.Clear();
        DropOnPlace(*things[i]);
        EXPECT_EQ(Played(), cases[i].sounds) << i;
        EXPECT_EQ(things[i]->gameObject().parent(), &bed);
    }
}

}  // namespace
