// The kitchen, pizza and bedroom batches: batch k brings item k of every column, only every third
// correct drop; the pizza opening opens the fridge first.
#include "games/household/BedroomObj.h"
#include "games/household/Ingredient.h"
#include "games/household/IngredientPizza.h"
#include "games/household/RandomizerIngredients.h"
#include "games/household/RandomizerPizza.h"
#include "household/fixture.h"

using namespace household_test;

namespace {

// Three columns of three items each, waiting at scale 0; batch controllers are added by the tests.
template <class T>
class Columns : public HouseholdTest {
protected:
    // Parent for placed items; each item gets it in SetUp, and the batch test checks it after each
    // drop.
    GameObject* go = nullptr;
    std::vector<GameObject*> columns;
    std::vector<PickableController*> spawners;
    std::vector<std::vector<T*>> items;  // [column][batch]

    void SetUp() override {
        HouseholdTest::SetUp();
        go = &t.Create("Placed");
        for (int c = 0; c < 3; ++c) {
            const float x = -5.0f + 5.0f * static_cast<float>(c);
            auto& column = Place("Column" + std::to_string(c), {x, 2});
            columns.push_back(&column);
            // A child of the column, so the drop place moves with the column when the columns are
            // shuffled.
            auto& place = t.Create("Place" + std::to_string(c), &column);
            std::vector<Pickable*> own;
            items.emplace_back();
            for (int b = 0; b < 3; ++b) {
                auto& p = Piece<T>("Item" + std::to_string(c) + std::to_string(b), {x, -3}, place);
                p.gameObject().localScale = {0, 0, 1};
                p.BoundX = p.BoundY = 1;
                p._go = go;
                own.push_back(&p);
                items.back().push_back(&p);
            }
            spawners.push_back(&Presenter("Spawner" + std::to_string(c), own));
        }
    }

    // Adds the batch controller and links each item to it, so drops can call for the next batch.
    // Call it before the first step; scale is the size a shown item grows to.
    RandomizerIngredients& Ingredients(float scale) {
        auto& r = t.Create("Ingredients").Add<RandomizerIngredients>();
        r._objects = columns;
        r._tempGO = &t.Create("Temp");
        r._scale = scale;
        r._spawners = spawners;
        for (auto& col : items)
            for (auto* p : col) p->_randomizer = &r;
        return r;
    }
};

using ItemKinds = ::testing::Types<Ingredient, IngredientPizza, BedroomObj>;
// Runs the batch test once for each of the three item types, so they must share the members the
// fixture sets.
TYPED_TEST_SUITE(Columns, ItemKinds);

TYPED_TEST(Columns, BatchesComeInFixedOrderEveryThirdDrop) {
    // The fixture is a template base here, so its members are reached through this; the references
    // keep the body readable.
    auto& t = this->t;
    auto& items = this->items;
    auto& randomizer = this->Ingredients(2.5f);
    t.Step();
    t.StepSeconds(1.6f);
    for (int batch = 0; batch < 3; ++batch) {
        SCOPED_TRACE("batch " + std::to_string(batch));
        for (int c = 0; c < 3; ++c) {
            for (int b = 0; b < 3; ++b) {
                const float scale = items[c][b]->gameObject().localScale.x;
                // Items of earlier batches keep their full size after being placed. In batch 1,
                // items 0 and 1 stand at 2.5 and item 2 is still at 0.
                EXPECT_FLOAT_EQ(scale, b <= batch ? 2.5f : 0.0f) << c << "," << b;
                EXPECT_EQ(items[c][b]->IsSet, b <= batch);
            }
        }
        // The columns hold three items each, so the last batch is checked for size but has no
        // successor to wait for.
        if (batch == 2) break;
        for (int c = 0; c < 3; ++c) {
            t.mixer.Clear();
            this->DropOnPlace(*items[c][batch]);
            EXPECT_EQ(items[c][batch]->gameObject().parent(), this->go);
            // The next batch begins growing at once, with one pop per column.
            EXPECT_EQ(this->Count("bubbleeffectcreate"), c == 2 ? 3 : 0);
        }
        // The counter runs one ahead of the batch on show: 2 after batch 0 is used up, 3 after
        // batch 1.
        EXPECT_EQ(randomizer.counter(), batch + 2);
        t.StepSeconds(1.6f);
    }
}

using PizzaColumns = Columns<IngredientPizza>;

TEST_F(PizzaColumns, PizzaOpensTheFridgeBeforeTheFirstBatchGrowsToFourPointOne) {
    auto& fridge = Anim("Fridge");
    auto& pizza = t.Create("Pizza").Add<RandomizerPizza>();
    pizza._objects = columns;
    pizza._tempGO = &t.Create("Temp");
    pizza._spawners = spawners;
    pizza._fridgeAnim = &fridge;
    // The opening happens within one frame: the fridge sound comes first, then one pop per column.
    t.Step();
    EXPECT_EQ(fridge.triggers, (Names{"Open"}));
    EXPECT_EQ(Played(), (Names{"refrigeratoropen", "bubbleeffectcreate", "bubbleeffectcreate", "bubbleeffectcreate"}));
    t.StepSeconds(1.6f);
    for (int c = 0; c < 3; ++c) {
        // The test sets no scale on this controller, so 4.1 is the pizza controller's own value.
        EXPECT_FLOAT_EQ(items[c][0]->gameObject().localScale.x, 4.1f);
        EXPECT_FLOAT_EQ(items[c][0]->gameObject().localScale.y, 4.1f);
        EXPECT_FLOAT_EQ(items[c][1]->gameObject().localScale.x, 0);
    }

    // Later requests open the fridge again only at multiples of 3 up to 20.
    struct Case {
        int score;
        bool opens;
    };
    // 18 meets both conditions, 19 is no multiple of 3, and 21 and 24 are multiples beyond 20.
    for (Case k : {Case{18, true}, Case{19, false}, Case{21, false}, Case{24, false}}) {
        // The score is written directly and ShowPickable called by hand, which reaches these
        // values without playing that many drops.
        MiniGameController::Score = k.score;
        t.mixer.Clear();
        pizza.ShowPickable();
        EXPECT_EQ(Count("refrigeratoropen"), k.opens ? 1 : 0) << k.score;
    }
}

TEST_F(HouseholdTest, HideShrinksToNothingOverFiveSecondsKeepingDepthScale) {
    auto& place = Place("Place", {0, 0});
    auto& a = Piece<Ingredient>("Tomato", {-3, 0}, place);
    auto& b = Piece<IngredientPizza>("Cheese", {0, -3}, place);
    auto& c = Piece<BedroomObj>("Pillow", {3, 0}, place);
    // Depth scale 3 differs from the other two, so the final check can tell that z was left alone.
    for (Pickable* p : std::initializer_list<Pickable*>{&a, &b, &c}) p->gameObject().localScale = {1, 1, 3};
    t.Step();
    a.StartRoutine(a.Hide());
    b.StartRoutine(b.Hide());
    c.StartRoutine(c.Hide());
    // Half of the five seconds. The checks ask for a size strictly between 0 and 1, so they do not
    // fix the curve of the shrinking.
    t.StepSeconds(2.5f);
    for (Pickable* p : std::initializer_list<Pickable*>{&a, &b, &c}) {
        EXPECT_GT(p->gameObject().localScale.x, 0);
        EXPECT_LT(p->gameObject().localScale.x, 1);
    }
    // 5.1 seconds in total, just past the end, where x and y must be exactly 0.
    t.StepSeconds(2.6f);
    for (Pickable* p : std::initializer_list<Pickable*>{&a, &b, &c})
        EXPECT_EQ(p->gameObject().localScale, (Vec3{0, 0, 3}));
}

}  // namespace
