// The food game: one food per character grows in, the bubble offers it, and every third correct
// drop everybody eats and a new batch comes, up to fifteen. The fridge form shares the piece.
#include "games/household/Food.h"
#include "games/household/FoodGameController.h"
#include "games/household/FoodObj.h"
#include "games/household/FridgeController.h"
#include "games/household/RandomizerFood.h"
#include "household/fixture.h"

using namespace household_test;

namespace {

// Scene for the batch game. A test calls Build first, then lets time pass until a batch has grown,
// and asks OnOffer for the piece a character can be fed next.
class FoodGame : public HouseholdTest {
protected:
    RandomizerFood* randomizer = nullptr;
    GameObject* go = nullptr;
    std::vector<Food*> food;
    std::vector<engine::Animator*> chars, bubbles;
    std::vector<engine::SpriteRenderer*> bubblePictures;
    std::vector<std::vector<FoodObj*>> pieces;

    // Three characters standing in three shuffled columns, each with `perCharacter` foods that
    // wait at scale 0 below it.
    void Build(int perCharacter) {
        // The object that placed food is hung under; the first test checks that each dropped piece
        // becomes its child.
        go = &t.Create("Placed");
        std::vector<GameObject*> columns;
        for (int i = 0; i < 3; ++i) {
            const float x = -5.0f + 5.0f * static_cast<float>(i);
            auto& column = Place("Column" + std::to_string(i), {x, 2});
            columns.push_back(&column);
            chars.push_back(&column.Add<engine::Animator>());
            auto& bubble = t.Create("Bubble" + std::to_string(i), &column);
            bubbles.push_back(&bubble.Add<engine::Animator>());
            bubblePictures.push_back(&bubble.Add<engine::SpriteRenderer>());
            // Bubble and mouth are children of the column, so they travel with it when the columns
            // are shuffled and the drop target stays with its character.
            auto& mouth = t.Create("Mouth" + std::to_string(i), &column);
            std::vector<Pickable*> own;
            pieces.emplace_back();
            for (int j = 0; j < perCharacter; ++j) {
                auto& p = Piece<FoodObj>("Food" + std::to_string(i) + std::to_string(j), {x, -3}, mouth);
                p.gameObject().localScale = {0, 0, 1};
                // The foods of one character share its bubble picture and animator, so the piece
                // on offer decides what the bubble shows.
                p._bubbleFood = bubblePictures.back();
                p._bubbleAnim = bubbles.back();
                p._go = go;
                own.push_back(&p);
                pieces.back().push_back(&p);
            }
            food.push_back(&Presenter<Food>("Presenter" + std::to_string(i), own));
        }
        randomizer = &t.Create("Randomizer").Add<RandomizerFood>();
        randomizer->_objects = columns;
        randomizer->_tempGO = &t.Create("Temp");
        randomizer->_bubbleAnim = bubbles;
        randomizer->_charAnim = chars;
        randomizer->_food = food;
        randomizer->_go = go;
        // The randomizer is made last, so the foods receive their link to it here.
        for (auto& own : pieces)
            for (auto* p : own) p->_randomizer = randomizer;
    }

    // A food is on offer from the moment it is set until it is collected. The result is null
    // before a batch has been set and once the character's last food is placed.
    FoodObj* OnOffer(int character) {
        for (auto* p : pieces[character])
            if (p->IsSet && !p->IsCollected) return p;
        return nullptr;
    }
};

TEST_F(FoodGame, EveryThirdDropEveryoneEatsAndANewBatchComesUntilFifteen) {
    // Five foods for each of three characters make exactly the fifteen drops of the loop.
    Build(5);
    t.Step();
    t.StepSeconds(2.5f);
    FoodObj* firstPlaced = nullptr;
    for (int score = 1; score <= 15; ++score) {
        SCOPED_TRACE("score " + std::to_string(score));
        // Characters are fed in turn 0, 1, 2, so at each multiple of three everyone has used up
        // the current batch.
        const int who = (score - 1) % 3;
        FoodObj* piece = OnOffer(who);
        ASSERT_NE(piece, nullptr);
        EXPECT_EQ(bubblePictures[who]->sprite, piece->Sprite);  // the bubble offers it
        t.mixer.Clear();
        DropOnPlace(*piece);
        if (!firstPlaced) firstPlaced = piece;
        ASSERT_EQ(MiniGameController::Score, score);
        EXPECT_EQ(piece->gameObject().parent(), go);

        // Played order matters, as whole lists are compared. Score 6 expects eight sounds: these
        // four, one eat and three whooshfast. Score 15 expects five, since no batch follows.
        Names expected{"whoosh", "laugh01", "jump", "collectitem"};
        if (score % 3 == 0) {
            expected.push_back("eat");
            if (score <= 12) expected.insert(expected.end(), 3, "whooshfast");
        }
        EXPECT_EQ(Played(), expected);
        // Drops this character has had so far, rounded up: at score 4 character 0 is on its
        // second, and (4 + 2) / 3 = 2.
        EXPECT_EQ(Count(*bubbles[who], "Off"), (score + 2) / 3);

        // Whole division: no meal at scores 1 and 2, one at 3 to 5, five at 15.
        const int meals = score / 3;
        for (auto* c : chars) EXPECT_EQ(Count(*c, "Eat"), meals);
        // The first food placed has been with every meal since.
        EXPECT_EQ(Count(AnimOf(*firstPlaced), "Eat"), meals);
        // One opening for the first batch and one after each of the first four meals. The fifth
        // meal brings no batch, so the count stays at 5.
        for (auto* b : bubbles) EXPECT_EQ(Count(*b, "On"), 1 + std::min(meals, 4));
        // Covers the half-second delay and the growth, so the next pass finds a food on offer
        // after a batch change.
        t.StepSeconds(2.5f);
    }
    // Fifteen: everybody ate, no sixth batch.
    t.mixer.Clear();
    t.StepSeconds(3);
    EXPECT_EQ(Count("bubbleeffectcreate"), 0);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(OnOffer(i), nullptr);
}

TEST_F(FoodGame, BatchGrowsOneUnplacedFoodPerCharacterAfterHalfASecond) {
    Build(2);
    t.Step();
    // Still inside the half-second delay, so no food has been set yet.
    t.StepSeconds(0.4f);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(OnOffer(i), nullptr);
    t.StepSeconds(1.8f);
    for (int i = 0; i < 3; ++i) {
        FoodObj* p = OnOffer(i);
        ASSERT_NE(p, nullptr);
        EXPECT_FLOAT_EQ(p->gameObject().localScale.x, 0.75f);
        EXPECT_FLOAT_EQ(p->gameObject().localScale.y, 0.75f);
    }
    // The mixer was not cleared, so this covers the whole test: one pop per character, and the
    // second food of each has stayed back.
    EXPECT_EQ(Count("bubbleeffectcreate"), 3);
}

// One character with two foods offered by hand: the later one takes the bubble over.
class FoodForms : public HouseholdTest, public ::testing::WithParamInterface<bool> {
protected:
    engine::Animator* bubble = nullptr;
    engine::SpriteRenderer* picture = nullptr;
    FridgeController* fridge = nullptr;
    GameObject* shelf = nullptr;
    GameObject* inside = nullptr;
    FoodObj* first = nullptr;
    FoodObj* second = nullptr;

    void SetUp() override {
        HouseholdTest::SetUp();
        auto& b = t.Create("Bubble");
        bubble = &b.Add<engine::Animator>();
        picture = &b.Add<engine::SpriteRenderer>();
        fridge = &t.Create("Fridge").Add<FridgeController>();
        shelf = &t.Create("Shelf");
        inside = &Place("Inside", {3, 3});
        auto& mouth = Place("Mouth", {0, 3});
        first = &Piece<FoodObj>("Apple", {-4, -3}, mouth);
        second = &Piece<FoodObj>("Pear", {4, -3}, mouth);
        // The two foods share one bubble and one mouth and differ in picture and starting place.
        // The parameter goes into _gameFood: true for the feeding form, false for the fridge form.
        for (FoodObj* p : {first, second}) {
            p->_bubbleFood = picture;
            p->_bubbleAnim = bubble;
            p->_go = shelf;
            p->_gameFood = GetParam();
            p->_fridge = fridge;
            p->_finalPos = inside;
            // Both are set before the same frame, and the pear ends up holding the bubble.
            p->IsSet = true;
        }
        t.Step();
    }
    bool feeding() const { return GetParam(); }
};

TEST_P(FoodForms, BubbleClosesOnlyForTheFoodItStillOffers) {
    ASSERT_EQ(picture->sprite, second->Sprite);
    // The apple scores, but the bubble shows the pear by now, so it stays open and the sounds tied
    // to closing it are absent.
    DropOnPlace(*first);
    EXPECT_EQ(MiniGameController::Score, 1);
    EXPECT_EQ(Count(*bubble, "Off"), 0);
    EXPECT_EQ(Count("collectitem"), 0);
    EXPECT_EQ(Count("refrigeratoropen"), 0);

    DropOnPlace(*second);
    EXPECT_EQ(MiniGameController::Score, 2);
    EXPECT_EQ(Count(*bubble, "Off"), 1);
    EXPECT_EQ(Count("collectitem"), 1);
    // The fridge sound belongs to the fridge form and comes when the offered food is placed.
    EXPECT_EQ(Count("refrigeratoropen"), feeding() ? 0 : 1);
}

TEST_P(FoodForms, SoundsOfPickHitAndMiss) {
    second->IsSet = false;  // only the first is on offer now
    // The bubble still shows the pear from SetUp. This frame lets the apple claim it, and the
    // collectitem expected in the hit below depends on that.
    t.Step();
    Miss(*first);
    EXPECT_EQ(Played(), (Names{"whoosh", feeding() ? "character_emote_sad" : "error"}));
    t.mixer.Clear();
    // The corner is about 2.7 units from the place, so this hit also shows that the limit applies
    // to each axis and not to the distance.
    DragTo(*first, PlaceOf(*first) + Vec2{1.9f, -1.9f});  // within 2 units in both axes
    ASSERT_TRUE(first->IsCollected);
    Names hit = feeding() ? Names{"whoosh", "laugh01", "jump", "collectitem"}
                           : Names{"whoosh", "magic_down_02", "collectitem", "refrigeratoropen"};
    EXPECT_EQ(Played(), hit);
}

TEST_P(FoodForms, AcceptanceBoxIsTwoUnitsEachWay) {
    // Each offset breaks the limit on a single axis, so one axis out of range is enough to refuse
    // the drop.
    for (Vec2 off : {Vec2{2.1f, 0}, Vec2{0, -2.1f}}) {
        DragTo(*first, PlaceOf(*first) + off);
        EXPECT_FALSE(first->IsCollected) << off.x << "," << off.y;
    }
    DragTo(*first, PlaceOf(*first) + Vec2{-1.9f, 1.9f});
    EXPECT_TRUE(first->IsCollected);
}

INSTANTIATE_TEST_SUITE_P(FeedingAndFridge, FoodForms, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Feeding" : "Fridge"; });

// Reuses the scene of FoodForms as a suite of its own, so it can be instantiated with false alone,
// the fridge form.
class FridgeForm : public FoodForms {};

TEST_P(FridgeForm, OpenFridgeRefusesPickupAndPlacedFoodStaysInside) {
    fridge->CallOperation("DoorOpened");  // the door's animation event
    t.Step();
    const Vec2 start = At(*first);
    // The same drag succeeds below once the door is closed, so the refusal here comes from the
    // door and not from the drop position.
    DropOnPlace(*first);
    EXPECT_FALSE(first->IsCollected);
    EXPECT_EQ(At(*first), start);

    fridge->CallOperation("DoorClosed");
    t.Step();
    DropOnPlace(*first);
    ASSERT_TRUE(first->IsCollected);
    t.Step();
    // The food was dropped on the mouth at (0, 3) but settles at the place inside, (3, 3).
    EXPECT_EQ(At(*first), At(*inside));

    // Moving the parent by (2, -2) would carry its child along to (5, 1). After one frame the food
    // is back at (3, 3), so its position is set again after placing.
    shelf->localPosition = {2, -2, 0};  // the placed food hangs under the shelf
    t.Step();
    EXPECT_EQ(At(*first), At(*inside));
}

INSTANTIATE_TEST_SUITE_P(Fridge, FridgeForm, ::testing::Values(false));

TEST_F(HouseholdTest, BubblesOpenOneASecondAndScenesCanFeedOneFood) {
    std::vector<engine::Animator*> anims{&Anim("B0"), &Anim("B1"), &Anim("B2")};
    auto& ctrl = t.Create("FoodGame").Add<FoodGameController>();
    ctrl._animBubbles = anims;
    t.Step();
    EXPECT_EQ(anims[0]->triggers, (Names{"On"}));
    EXPECT_TRUE(anims[1]->triggers.empty());
    // Slightly more than a second, so the second bubble is not judged on the very frame it is due.
    t.StepSeconds(1.05f);
    EXPECT_EQ(anims[1]->triggers, (Names{"On"}));
    EXPECT_TRUE(anims[2]->triggers.empty());
    t.StepSeconds(1);
    EXPECT_EQ(anims[2]->triggers, (Names{"On"}));

    auto& place = Place("Mouth", {0, 0});
    auto& apple = Piece<FoodObj>("Apple", {1, 1}, place);
    auto& food = Presenter<Food>("Food", {&apple});
    t.Step();
    food.EatFood(0);
    food.EatFood(1);   // no such food: nothing happens
    food.EatFood(-1);
    // One Eat in total: index 0 reached the apple, and the two indexes outside the list added
    // nothing.
    EXPECT_EQ(AnimOf(apple).triggers, (Names{"Eat"}));
}

}  // namespace
