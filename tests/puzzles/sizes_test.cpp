// The sizes game: three groups of five fade in, move up and glide to their slots; every drop on
// the fitting place scores with the sound of its kind; scores 5 and 10 call in the next group.
#include "games/household/RandomizeTargerts.h"
#include "games/puzzles/PickbleSizes.h"
#include "games/puzzles/SizesController.h"
#include "puzzles/fixture.h"

using namespace puzzles_test;

namespace {

// Plays the sizes game on a stepped clock and checks fading, movement, sounds and score. The setup
// gives each controller its slots, pieces and renderers, then gives the pieces the list of
// controllers, since points earned in one group start the next. Colliders begin disabled, so a
// test must let an entrance run far enough before it drops a piece. The score is one static total
// across the groups, which is why the order of drops matters. The last test builds a bare world of
// its own instead.
class Sizes : public PuzzlesTest {
protected:
    std::vector<SizesController*> groups;
    std::vector<std::vector<PickbleSizes*>> pieces;  // [group][piece], in build order

    void SetUp() override {
        PuzzlesTest::SetUp();
        t.random.UseScript();  // every draw 0
        for (int g = 0; g < 3; ++g) {
            auto& root = t.Create("Group" + std::to_string(g));
            auto& group = root.Add<SizesController>();
            group.IsFirst = g == 0;
            group._tempGO = nullptr;
            auto& slots = t.Create("Slots" + std::to_string(g)).Add<RandomizeTargerts>();
            group._randomizer = &slots;
            pieces.emplace_back();
            for (int i = 0; i < 5; ++i) {
                const float x = -6.0f + 3.0f * i;
                slots.Targets.push_back(&Spot("Slot" + std::to_string(g) + std::to_string(i), {x, -3}));
                auto& obj = Touchable("Piece" + std::to_string(g) + std::to_string(i), {x, 0}, &root);
                // Disabled and transparent at the start, so a later change in either shows how far
                // the entrance has come.
                obj.Get<engine::BoxCollider>()->enabled = false;
                auto* r = obj.Get<engine::SpriteRenderer>();
                r->color.a = 0;
                auto& piece = obj.Add<PickbleSizes>();
                // Kinds repeat as 0, 1, 2, 0, 1, so pieces 0 and 3 share a sound.
                piece._type = static_cast<PickbleSizes::ObjType>(i % 3);
                piece._pickablePlace = &Spot("Place" + std::to_string(g) + std::to_string(i), {x, 3.0f - g});
                piece._controller = controller;
                // Filled in step with the renderers below: the same index means the same piece in
                // both lists when the setup ends.
                group._objects.push_back(&obj);
                group._objRenders.push_back(r);
                pieces.back().push_back(&piece);
            }
            groups.push_back(&group);
        }
        // A second pass, because the list of controllers is complete only after the loop above.
        for (auto& group : pieces)
            for (auto* p : group) p->_groupController = groups;
    }

    static float Alpha(const PickbleSizes& p) { return p.gameObject().Get<engine::SpriteRenderer>()->color.a; }
    static bool Takeable(const PickbleSizes& p) { return p.gameObject().Get<engine::BoxCollider>()->enabled; }
    // The group's whole entrance: five fades, the move up and the glide.
    void PlayEntrance() { t.StepSeconds(7.2f); }
    void PlaceGroup(int g) {
        for (auto* p : pieces[g]) DropOnPlace(*p);
    }
};

}  // namespace

TEST_F(Sizes, FirstGroupFadesInOneByOneMovesUpAndGlidesToItsSlots) {
    // Halfway through the first one-second fade; the second piece must not have started.
    StepUntil(0.5);
    EXPECT_NEAR(Alpha(*pieces[0][0]), 0.5f, 0.05f);
    EXPECT_FLOAT_EQ(Alpha(*pieces[0][1]), 0);
    EXPECT_EQ(Count("bubbleeffectcreate"), 1);
    StepUntil(5.0);
    for (auto* p : pieces[0]) EXPECT_FLOAT_EQ(Alpha(*p), 1);
    EXPECT_EQ(Count("bubbleeffectcreate"), 5);
    EXPECT_EQ(Count("magic_puzzle_02"), 1);
    EXPECT_FLOAT_EQ(Alpha(*pieces[1][0]), 0);  // the other groups wait
    StepUntil(6.0);
    // The move up is over, but the pieces stay locked until the glide begins.
    EXPECT_FLOAT_EQ(groups[0]->gameObject().Position().y, -5);
    for (auto* p : pieces[0]) EXPECT_FALSE(Takeable(*p));
    StepUntil(7.2);
    // The shuffle decides which slot each piece glides to.
    for (size_t i = 0; i < 5; ++i) {
        // Looked up through the controller's list, because pieces keeps the build order and need
        // not match the slots after the shuffle.
        GameObject* obj = groups[0]->_objects[i];
        const Vec3 slot = groups[0]->_randomizer->Targets[i]->Position();
        EXPECT_NEAR(obj->Position().x, slot.x, 1e-3f);
        EXPECT_NEAR(obj->Position().y, slot.y, 1e-3f);
        EXPECT_TRUE(Takeable(*obj->Get<PickbleSizes>()));
        EXPECT_TRUE(obj->Get<PickbleSizes>()->IsSet);
    }
    EXPECT_EQ(Count("bubbleeffectcreate"), 5);
}

TEST_F(Sizes, DropsWithinThreeUnitsScoreWithTheSoundOfTheirKind) {
    PlayEntrance();
    struct Case {
        int piece;
        Vec2 offset;
        bool correct;
        const char* sound;
    };
    // The limit is 3 on each axis separately and includes 3 itself: an offset of (3, 3) scores
    // although it is about 4.24 away, while (3.01, 0) fails. Piece 1 is refused twice and then
    // accepted, so a miss leaves it playable. Only four drops score, which stays short of the 5
    // that would call in another group.
    const Case cases[] = {
        {0, {3, 3}, true, "bounce"},      {1, {3.01f, 0}, false, "error"}, {1, {0, -3.01f}, false, "error"},
        {1, {-3, -3}, true, "box"},       {2, {0, 0}, true, "pyramid"},    {3, {-3.01f, 3}, false, "error"},
        {3, {0.5f, -1}, true, "bounce"},
    };
    int score = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.piece);
        PickbleSizes& p = *pieces[0][c.piece];
        // Taken before the drop, as a refused piece must return exactly here.
        const Vec3 from = p.gameObject().Position();
        // Forgets the entrance and earlier drops, so the exact list below holds this drop's sounds
        // alone.
        t.mixer.Clear();
        DropAt(p, p._pickablePlace->Position().xy() + c.offset);
        if (c.correct) ++score;
        EXPECT_EQ(Played(), (Names{"whoosh", c.sound}));
        EXPECT_EQ(p.IsCollected, c.correct);
        EXPECT_EQ(MiniGameController::Score, score);
        const Vec3 at = p.gameObject().Position();
        EXPECT_EQ(at.xy(), c.correct ? p._pickablePlace->Position().xy() : from.xy());
    }
}

TEST_F(Sizes, TheFifthAndTenthPointsCallInTheNextGroupsAndNothingFollowsTheThird) {
    PlayEntrance();
    // Four points, one short of the threshold, so a further second must leave the second group
    // invisible.
    for (int i = 0; i < 4; ++i) DropOnPlace(*pieces[0][i]);
    t.StepSeconds(1.0f);
    EXPECT_FLOAT_EQ(Alpha(*pieces[1][0]), 0);
    DropOnPlace(*pieces[0][4]);
    t.StepSeconds(0.5f);
    EXPECT_GT(Alpha(*pieces[1][0]), 0.3f);
    EXPECT_FLOAT_EQ(Alpha(*pieces[2][0]), 0);

    PlayEntrance();
    EXPECT_TRUE(Takeable(*pieces[1][0]));
    PlaceGroup(1);
    ASSERT_EQ(MiniGameController::Score, 10);
    PlayEntrance();
    EXPECT_TRUE(Takeable(*pieces[2][4]));
    // Cleared once the third entrance is over; the 8 seconds that follow outlast a 7.2-second
    // entrance, so a wrongly started one would be heard.
    t.mixer.Clear();
    PlaceGroup(2);
    t.StepSeconds(8.0f);
    EXPECT_EQ(MiniGameController::Score, 15);
    EXPECT_EQ(Count("bubbleeffectcreate"), 0);
    EXPECT_EQ(Count("magic_puzzle_02"), 0);
}

TEST_F(Sizes, APieceDroppedDuringTheGlideStaysOnItsPlace) {
    StepUntil(6.2);  // the glide has begun
    PickbleSizes& p = *groups[0]->_objects[0]->Get<PickbleSizes>();
    ASSERT_TRUE(Takeable(p));
    DropOnPlace(p);
    ASSERT_TRUE(p.IsCollected);
    // Past the end of the glide at 7.2, so a glide that still moved the piece would have carried
    // it off to its slot, and one that unlocked it on arrival would show in the collider.
    StepUntil(7.5);
    EXPECT_EQ(p.gameObject().Position().xy(), p._pickablePlace->Position().xy());
    EXPECT_FALSE(Takeable(p));
    EXPECT_EQ(MiniGameController::Score, 1);
}

TEST(SizesGroup, WithNothingToFadeInTheGroupMovesUpAtOnce) {
    testsupport::TestWorld t;
    t.Create("Audio").Add<MasterAudioMiniController>();
    auto& group = t.Create("Group").Add<SizesController>();
    group.IsFirst = true;
    // A single step is enough: with no pieces there is no fade to wait for, so the sound and the
    // move come at once.
    t.Step();
    EXPECT_EQ(t.mixer.Played(), (Names{"magic_puzzle_02"}));
    EXPECT_LT(group.gameObject().Position().y, 0);
}
