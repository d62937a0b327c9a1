// Birds and fishes: three at a time fly in; each lands on its place with a splash or a hop, stays
// with the pond or the tree, and every third landing brings the next three.
#include "framework/PickableController.h"
#include "games/household/RandomizerFoodCount.h"
#include "games/puzzles/BirdsFishesGhost.h"
#include "games/puzzles/PickableFish.h"
#include "puzzles/fixture.h"

using namespace puzzles_test;

namespace {

// Sets up three lanes side by side: lanes 0 and 2 hold fish that go to the pond, lane 1 holds
// birds that go to the tree. Each lane has its own spawner with two pieces, so batch 0 flies in
// first and batch 1 waits for the third landing.
class BirdsAndFishes : public PuzzlesTest {
protected:
    RandomizerFoodCount* randomizer = nullptr;
    GameObject* pond = nullptr;
    GameObject* tree = nullptr;
    std::vector<std::vector<PickableFish*>> pieces;  // [presenter][batch]

    void SetUp() override {
        PuzzlesTest::SetUp();
        // Must come before the first step, so that the shuffling of places repeats from run to
        // run.
        t.random.UseScript();
        pond = &Spot("Pond", {0, 0});
        tree = &Spot("Tree", {0, 0});
        std::vector<GameObject*> columns, targets;
        std::vector<PickableController*> spawners;
        // Lane x is -6, 0 or 6, with the target one unit above its column. The targets have to
        // exist before the pieces below, because piece i takes targets[i].
        for (int i = 0; i < 3; ++i) {
            const float x = -6.0f + 6.0f * i;
            columns.push_back(&Spot("Column" + std::to_string(i), {x, -1}));
            targets.push_back(&Spot("Target" + std::to_string(i), {x, 0}));
        }
        for (int i = 0; i < 3; ++i) {
            const bool fish = i != 1;
            std::vector<Pickable*> own;
            pieces.emplace_back();
            for (int b = 0; b < 2; ++b) {
                // The first digit of the name is the lane and the second the batch, so "Bird11" is
                // the second bird.
                auto& obj = Touchable((fish ? "Fish" : "Bird") + std::to_string(i) + std::to_string(b),
                                      {-6.0f + 6.0f * i, -4});
                // A piece starts transparent and has to fade in before it can be seen.
                obj.Get<engine::SpriteRenderer>()->color.a = 0;
                auto& p = obj.Add<PickableFish>();
                p._pickablePlace = targets[i];
                p._controller = controller;
                p._isFish = fish;
                p._go = fish ? pond : tree;
                // These bounds set how far from its place a drop still counts; the miss in the
                // test below is measured against this 1.
                p.BoundX = p.BoundY = 1;
                own.push_back(&p);
                pieces.back().push_back(&p);
            }
            auto& presenter = t.Create("Spawner" + std::to_string(i)).Add<PickableController>();
            presenter._objects = own;
            spawners.push_back(&presenter);
        }
        randomizer = &t.Create("Randomizer").Add<RandomizerFoodCount>();
        randomizer->_objects = columns;
        randomizer->_spawners = spawners;
        randomizer->_targets = targets;
        // Needs its own pass, since the randomizer is created after the pieces it has to be given
        // to.
        for (auto& own : pieces)
            for (auto* p : own) p->_randomizer = randomizer;
    }
};

}  // namespace

TEST_F(BirdsAndFishes, EachLandsWithItsSoundStaysWithItsHolderAndEveryThirdBringsThree) {
    t.Step();
    t.StepSeconds(1.6f);
    for (auto& own : pieces) EXPECT_TRUE(own[0]->IsSet);

    // A miss first: the error and the way back.
    PickableFish& fish = *pieces[0][0];
    // Read after the flight has ended, because this is the spot a missed piece has to return to.
    const Vec3 waiting = fish.gameObject().Position();
    t.mixer.Clear();
    // With a bound of 1, an offset of 1.01 is just outside, while y matches exactly, so x alone
    // causes the miss.
    DropAt(fish, fish._pickablePlace->Position().xy() + Vec2{1.01f, 0});
    EXPECT_EQ(Played(), (Names{"whoosh", "error"}));
    EXPECT_EQ(fish.gameObject().Position().xy(), waiting.xy());

    const char* landing[3] = {"water", "jump", "water"};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        PickableFish& p = *pieces[i][0];
        t.mixer.Clear();
        const Vec2 place = p._pickablePlace->Position().xy();  // the third landing reshuffles the places
        DropOnPlace(p);
        // Landing 2 completes the trio, so its sounds end with one "appearance" for each of the
        // three pieces in the next batch.
        const Names expected = i < 2 ? Names{"whoosh", landing[i]} : Names{"whoosh", landing[i], "appearance", "appearance", "appearance"};
        EXPECT_EQ(Played(), expected);
        EXPECT_EQ(p.gameObject().parent(), i == 1 ? tree : pond);
        EXPECT_EQ(p.gameObject().Position().xy(), place);  // kept where it landed
    }
    t.StepSeconds(1.6f);
    for (auto& own : pieces) EXPECT_TRUE(own[1]->IsSet);

    // A placed animal goes where its holder goes.
    const Vec3 before = pieces[0][0]->gameObject().Position();
    // The pond has no parent and started at the origin, so its new local position is also the
    // shift expected of its children.
    pond->localPosition = {2, 1, 0};
    EXPECT_EQ(pieces[0][0]->gameObject().Position(), (before + Vec3{2, 1, 0}));
    EXPECT_EQ(pieces[2][0]->gameObject().parent(), pond);
}

// Uses the plain fixture and a bare Pickable: with no spawner or randomizer around, the test sets
// IsSet and IsCollected by hand.
TEST_F(PuzzlesTest, APlaceShowsThePalePictureOfItsAnimalOnlyWhileThatAnimalIsOnOffer) {
    auto& nest = Spot("Nest", {0, 0});
    auto& animal = Touchable("Bird", {3, 0}).Add<Pickable>();
    animal._pickablePlace = &nest;
    auto* look = animal.gameObject().Get<engine::SpriteRenderer>();
    auto& ghost = nest.Add<engine::SpriteRenderer>();
    auto& pale = nest.Add<BirdsFishesGhost>();
    pale._piece = &animal;
    pale._ghost = &ghost;
    pale._strength = 0.5f;

    struct Case {
        bool set, collected;
        float alpha;
        bool shows;
        // The -1 marks rows where the ghost is hidden and its alpha goes unchecked. Elsewhere the
        // value is the animal's alpha times _strength: 0.4 * 0.5 = 0.2.
        float ghostAlpha;
    } cases[] = {
        {false, false, 1, false, -1},  // still on its way: which place waits is not told yet
        {true, false, 0.4f, true, 0.2f},  // fading in: the ghost fades in with it
        {true, false, 1, true, 0.5f},
        {true, true, 1, false, -1},  // landed: the real animal is there
    };
    // The rows share one ghost, so their order matters: the last one proves that a ghost already
    // showing is switched off again.
    for (const Case& c : cases) {
        animal.IsSet = c.set;
        animal.IsCollected = c.collected;
        look->color.a = c.alpha;
        t.Step();
        EXPECT_EQ(ghost.enabled, c.shows) << "set " << c.set << " collected " << c.collected;
        if (c.shows) EXPECT_FLOAT_EQ(ghost.color.a, c.ghostAlpha);
    }
}
