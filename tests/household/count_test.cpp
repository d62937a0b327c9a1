// The counting game: every third correct drop the columns and targets trade places and every
// presenter sends its next piece flying above its slot.
#include "games/household/FoodCountObj.h"
#include "games/household/RandomizerFoodCount.h"
#include "household/fixture.h"

using namespace household_test;

namespace {

// Scene of three columns, three targets and three presenters with two pieces each, one piece per
// batch. Scripted randomness makes the shuffles repeatable, so tests can count draws and name the
// exact order that results.
class CountingGame : public HouseholdTest {
protected:
    RandomizerFoodCount* randomizer = nullptr;
    GameObject* go = nullptr;
    std::vector<GameObject*> targets;
    std::vector<std::vector<FoodCountObj*>> pieces;  // [presenter][batch]
    const float slotX[3] = {-6, 0, 6};

    void SetUp() override {
        HouseholdTest::SetUp();
        t.random.UseScript();  // every draw 0: each shuffle rotates its array by one slot
        go = &t.Create("Placed");
        std::vector<GameObject*> columns;
        std::vector<PickableController*> spawners;
        for (int i = 0; i < 3; ++i) {
            columns.push_back(&Place("Column" + std::to_string(i), {slotX[i], -1}));
            targets.push_back(&Place("Target" + std::to_string(i), {slotX[i], 0}));
        }
        for (int i = 0; i < 3; ++i) {
            std::vector<Pickable*> own;
            pieces.emplace_back();
            for (int b = 0; b < 2; ++b) {
                auto& p = Piece<FoodCountObj>("Count" + std::to_string(i) + std::to_string(b), {slotX[i], -4},
                                              *targets[i]);
                // A depth of its own, so the landing checks also show that the flight changes x
                // and y but leaves z at 2.
                p.gameObject().localPosition.z = 2;
                // Transparent at first; the start test expects alpha 1 once the piece has arrived.
                p.gameObject().Get<engine::SpriteRenderer>()->color.a = 0;
                auto& digits = t.Create("Digits", &p.gameObject()).Add<engine::SpriteRenderer>();
                p._counter = {&digits};
                p._go = go;
                p.BoundX = p.BoundY = 1;
                own.push_back(&p);
                pieces.back().push_back(&p);
            }
            spawners.push_back(&Presenter("Spawner" + std::to_string(i), own));
        }
        randomizer = &t.Create("Randomizer").Add<RandomizerFoodCount>();
        randomizer->_objects = columns;
        randomizer->_tempGO = &t.Create("Temp");
        randomizer->_spawners = spawners;
        randomizer->_targets = targets;
        // The pieces exist before the randomizer does, so their link back to it is filled in by a
        // second pass.
        for (auto& own : pieces)
            for (auto* p : own) p->_randomizer = randomizer;
    }

    // Number of integer draws recorded so far. Comparing it before and after a drop tells whether
    // that drop shuffled anything.
    size_t Draws() const { return t.random.script.intCalls.size(); }
};

TEST_F(CountingGame, StartShufflesThenBatchZeroFliesAboveEverySlot) {
    t.Step();
    // Columns twice, targets once, one draw per slot each.
    EXPECT_EQ(Draws(), 9u);
    // One rotation of {0, 1, 2} gives {2, 0, 1}. The fixture's own targets vector keeps the
    // original order for comparison.
    EXPECT_EQ(randomizer->_targets, (std::vector<GameObject*>{targets[2], targets[0], targets[1]}));
    EXPECT_EQ(Count("appearance"), 3);
    t.StepSeconds(1.6f);
    for (int i = 0; i < 3; ++i) {
        auto& obj = pieces[i][0]->gameObject();
        EXPECT_EQ(obj.Position(), (Vec3{slotX[i], 4, 2})) << i;
        EXPECT_FLOAT_EQ(obj.Get<engine::SpriteRenderer>()->color.a, 1);
        EXPECT_TRUE(pieces[i][0]->IsSet);
        EXPECT_FALSE(pieces[i][1]->IsSet);
    }
    // The counter is already one past the batch on show: 1 while batch 0 hangs there, 2 after
    // batch 1 is sent.
    EXPECT_EQ(randomizer->counter(), 1);
}

TEST_F(CountingGame, OnlyEveryThirdDropReshufflesAndBringsTheNextBatch) {
    t.Step();
    t.StepSeconds(1.6f);
    for (int i = 0; i < 3; ++i) {
        // Taken anew for each drop, along with a cleared mixer, so the checks below measure this
        // drop alone.
        const size_t before = Draws();
        t.mixer.Clear();
        // The helper reads the target's position at the moment of the drop, so it still hits after
        // the targets have traded places.
        DropOnPlace(*pieces[i][0]);
        ASSERT_EQ(MiniGameController::Score, i + 1);
        if (i < 2) {
            EXPECT_EQ(Draws(), before);
            EXPECT_EQ(Count("appearance"), 0);
        } else {
            // Three draws for each of two shuffles. The start needed 9 because it shuffles the
            // columns twice.
            EXPECT_EQ(Draws(), before + 6);  // columns, then targets
            EXPECT_EQ(Count("appearance"), 3);
        }
    }
    t.StepSeconds(1.6f);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(pieces[i][1]->gameObject().Position(), (Vec3{slotX[i], 4, 2})) << i;
    EXPECT_EQ(randomizer->counter(), 2);
}

TEST_F(CountingGame, CountStaysOneStepAboveThePiece) {
    t.Step();
    t.StepSeconds(1.6f);
    FoodCountObj& p = *pieces[0][0];
    engine::SpriteRenderer& digits = *p._counter[0];
    t.mixer.Clear();
    // The drag is done in separate touches, not with DragTo, because the sorting orders must be
    // read while the piece is still held.
    t.TouchBegin(At(p));
    // Six down from y 4 ends at y -2, two units below the row of targets and outside the bound of
    // 1, so lifting here is a miss.
    t.TouchMove(At(p) + Vec2{0, -6});
    EXPECT_EQ(p.renderer()->sortingOrder, 27);
    EXPECT_EQ(digits.sortingOrder, 28);
    t.TouchEnd();
    // The digits drop from 28 to 22 after a miss and to 21 after a hit, so a placed count is drawn
    // beneath one still waiting.
    EXPECT_EQ(digits.sortingOrder, 22);
    EXPECT_EQ(Played(), (Names{"whoosh", "error"}));

    t.mixer.Clear();
    DropOnPlace(p);
    EXPECT_EQ(digits.sortingOrder, 21);
    EXPECT_EQ(Played(), (Names{"whoosh", "jump"}));
    EXPECT_EQ(p.gameObject().parent(), go);
    EXPECT_EQ(At(p), At(*p._pickablePlace));
}

}  // namespace
