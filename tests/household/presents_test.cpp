// The presents game: a batch at the start and at scores 3 to 18, the boxes bringing either the
// batch's present or one of their own; and the row that shuffles along x when its scene starts.
#include "games/household/FoodParent.h"
#include "games/household/Present.h"
#include "games/household/PresentBox.h"
#include "games/household/RandomizerPresents.h"
#include "household/fixture.h"

using namespace household_test;

namespace {

// Sets up three columns of seven presents, one box presenter per column, and the randomizer that
// ties them together. Build only wires the objects and runs no frame, so a test calls it first and
// then steps the world itself; SameObjects has to be settled before that first step, because the
// opening batch already depends on it.
class PresentsGame : public HouseholdTest {
protected:
    RandomizerPresents* randomizer = nullptr;
    std::vector<std::vector<Present*>> presents;  // [box][index]

    void Build(bool sameObjects) {
        std::vector<GameObject*> columns;
        std::vector<PickableController*> boxes;
        for (int c = 0; c < 3; ++c) {
            // The columns stand at x = -5, 0 and 5.
            const float x = -5.0f + 5.0f * static_cast<float>(c);
            auto& column = Place("Column" + std::to_string(c), {x, 3});
            columns.push_back(&column);
            std::vector<Pickable*> own;
            presents.emplace_back();
            for (int k = 0; k < 7; ++k) {
                auto& place = Place("Place" + std::to_string(c) + std::to_string(k), {-7.0f + 2.0f * k, 3});
                // Within a column the seven presents lie half a unit apart, from x - 1.5 to x +
                // 1.5; in column 0 that is -6.5 to -3.5.
                auto& p = Piece<Present>("Present" + std::to_string(c) + std::to_string(k),
                                         {x + 0.5f * static_cast<float>(k) - 1.5f, -3}, place);
                // Zero width and height hide a present until its box grows it, so a scale of 1
                // later proves that it was brought out.
                p.gameObject().localScale = {0, 0, 1};
                p.BoundX = p.BoundY = 0.5f;
                // A correct drop hangs the present under this object, which the batch test checks
                // through the parent.
                p._go = &column;
                own.push_back(&p);
                presents.back().push_back(&p);
            }
            boxes.push_back(&Presenter<PresentBox>("Box" + std::to_string(c), own));
        }
        randomizer = &t.Create("Randomizer").Add<RandomizerPresents>();
        randomizer->_objects = columns;
        randomizer->_tempGO = &t.Create("Temp");
        randomizer->SameObjects = sameObjects;
        randomizer->_presentBox = boxes;
        for (auto& own : presents)
            for (auto* p : own) p->_randomizer = randomizer;
    }

    // Counts presents by IsSet, which stays true after a present is placed. That is why a drop
    // that brings no batch still leaves the count at 3.
    int Shown() const {
        int n = 0;
        for (auto& own : presents)
            for (auto* p : own) n += p->IsSet ? 1 : 0;
        return n;
    }
};

// One drop: the score it leads to, and the index within its column of the present that each box
// must then bring.
struct DropCase {
    int scoreAfter;
    int batch;  // -1: none
};

class PresentBatches : public PresentsGame, public ::testing::WithParamInterface<DropCase> {};

TEST_P(PresentBatches, DropBringsTheBatchOfItsScore) {
    const DropCase k = GetParam();
    Build(true);
    t.Step();
    t.StepSeconds(1.6f);
    ASSERT_EQ(Shown(), 3);
    // Starting one point short lets a single drop reach the score under test without playing all
    // the earlier ones.
    MiniGameController::Score = k.scoreAfter - 1;
    // Forgets the opening batch's three bubble sounds, so the count below belongs to this drop
    // alone.
    t.mixer.Clear();
    DropOnPlace(*presents[0][0]);
    ASSERT_EQ(MiniGameController::Score, k.scoreAfter);
    EXPECT_EQ(presents[0][0]->gameObject().parent(), presents[0][0]->_go);
    EXPECT_EQ(Count("bubbleeffectcreate"), k.batch < 0 ? 0 : 3);
    t.StepSeconds(1.6f);
    if (k.batch < 0) {
        EXPECT_EQ(Shown(), 3);
        return;
    }
    // Three from the opening batch, the placed one included, plus three new ones.
    EXPECT_EQ(Shown(), 6);
    for (auto& own : presents) {
        // The index is the score divided by 3: score 3 brings index 1, 12 brings 4 and 18 brings
        // 6. Score 21 would need index 7, past the seven presents, and brings nothing.
        EXPECT_TRUE(own[k.batch]->IsSet);
        EXPECT_FLOAT_EQ(own[k.batch]->gameObject().localScale.x, 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Scores, PresentBatches,
                         ::testing::Values(DropCase{1, -1}, DropCase{2, -1}, DropCase{3, 1}, DropCase{4, -1},
                                           DropCase{12, 4}, DropCase{18, 6}, DropCase{20, -1}, DropCase{21, -1}),
                         [](const auto& info) { return "Score" + std::to_string(info.param.scoreAfter); });

class PresentStart : public PresentsGame, public ::testing::WithParamInterface<bool> {};

// The checks at 0.9 and 1.1 seconds enclose the one-second delay of the boxes that choose for
// themselves. With the same objects the three sounds are there on the first frame and no second
// set follows.
TEST_P(PresentStart, SameObjectsGrowAtOnceRandomOnesASecondLater) {
    const bool same = GetParam();
    Build(same);
    t.Step();
    EXPECT_EQ(Count("bubbleeffectcreate"), same ? 3 : 0);
    t.StepSeconds(0.9f);
    EXPECT_EQ(Count("bubbleeffectcreate"), same ? 3 : 0);
    t.StepSeconds(0.2f);
    EXPECT_EQ(Count("bubbleeffectcreate"), 3);
    t.StepSeconds(1.6f);
    EXPECT_EQ(Shown(), 3);
    for (auto& own : presents) {
        int grown = 0;
        for (auto* p : own) grown += p->gameObject().localScale.x == 1 ? 1 : 0;
        // A box left to its own choice may bring any index, so the test can ask only for one grown
        // present per column; with the same objects it must be index 0.
        EXPECT_EQ(grown, 1);
        if (same) {
            EXPECT_TRUE(own[0]->IsSet);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Boxes, PresentStart, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "SameObjects" : "OwnChoice"; });

// The star's order follows the state of its present: 28 while carried, 22 after a miss and 21 once
// placed. The plain present has no figure and goes through the same drop, which shows that the
// field is optional.
TEST_F(HouseholdTest, FigureOnAPresentStaysOneStepAboveAndMayBeAbsent) {
    auto& place = Place("Place", {4, 0});
    auto& plain = Piece<Present>("Plain", {-4, 2}, place);
    auto& drawn = Piece<Present>("Drawn", {-4, -2}, place);
    auto& star = t.Create("Star", &drawn.gameObject()).Add<engine::SpriteRenderer>();
    drawn._figure = &star;
    for (Present* p : {&plain, &drawn}) p->BoundX = p->BoundY = 1;
    t.Step();

    t.TouchBegin(At(drawn));
    // This point is well away from the place at (4, 0), so letting go here counts as a miss.
    t.TouchMove({0, -2});
    EXPECT_EQ(star.sortingOrder, 28);
    t.TouchEnd();
    EXPECT_EQ(star.sortingOrder, 22);
    EXPECT_EQ(Played(), (Names{"click", "error"}));

    for (Present* p : {&plain, &drawn}) {
        t.mixer.Clear();
        DropOnPlace(*p);
        EXPECT_TRUE(p->IsCollected);
        EXPECT_EQ(Played(), (Names{"click", "collectitem"}));
    }
    EXPECT_EQ(star.sortingOrder, 21);
}

TEST_F(HouseholdTest, FoodParentShufflesTheRowAlongXAndEachPresenterBringsAMirroredPiece) {
    auto& row = t.Create("Row");
    std::vector<GameObject*> objects;
    std::vector<PickableController*> presenters;
    std::vector<Pickable*> pieces;
    auto& place = Place("Plate", {0, 4});
    for (int i = 0; i < 3; ++i) {
        auto& o = t.Create("Slot" + std::to_string(i), &row);
        // The height of 2 and depth of 1 are there to be lost: after the shuffle each object keeps
        // a slot's x, with y and z at 0.
        o.localPosition = {-4.0f + 4.0f * static_cast<float>(i), 2, 1};
        objects.push_back(&o);
        auto& piece = Piece<Pickable>("Dish" + std::to_string(i), {0, -3}, place, &o);
        pieces.push_back(&piece);
        presenters.push_back(&Presenter("Presenter" + std::to_string(i), {&piece}));
    }
    auto& parent = t.Create("FoodParent").Add<FoodParent>();
    parent._presents = objects;
    parent._presentsBox = presenters;
    parent._tempGO = &t.Create("Temp");
    // The script must be in place before the first step, since the shuffle draws its numbers when
    // the scene starts.
    t.random.UseScript();
    // Each slot in turn swaps with the drawn one. From objects 0 1 2, slot 0 swaps with 2 to give
    // 2 1 0, slot 1 with 2 to give 2 0 1, and slot 2 with itself.
    t.random.script.ints = {2, 2, 2};
    t.Step();
    // Draws 2, 2, 2: the first object ends in slot 1, the second in slot 2, the third in slot 0.
    EXPECT_EQ(parent._presents, (std::vector<GameObject*>{objects[2], objects[0], objects[1]}));
    const float xs[3] = {-4, 0, 4};
    for (int i = 0; i < 3; ++i) EXPECT_EQ(parent._presents[i]->localPosition, (Vec3{xs[i], 0, 0})) << i;
    t.StepSeconds(1.6f);
    for (auto* p : pieces) {
        // The end scale is negative on both axes, so the grown piece is mirrored in x and in y.
        EXPECT_FLOAT_EQ(p->gameObject().localScale.x, -11);
        EXPECT_FLOAT_EQ(p->gameObject().localScale.y, -11);
        EXPECT_TRUE(p->IsSet);
    }
}

}  // namespace
