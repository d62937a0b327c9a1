// The patches game: three seconds in, the boxes open and the first patch of every group flies
// out; each placed patch opens its box again and sends the next one of its group.
#include "games/household/MiniGameControllerPatches.h"
#include "games/household/PatchObj.h"
#include "games/household/RandomizerPatches.h"
#include "household/fixture.h"

using namespace household_test;

namespace {

class PatchesGame : public HouseholdTest {
protected:
    MiniGameControllerPatches* patches = nullptr;
    engine::Animator* chair = nullptr;
    RandomizerPatches* randomizer = nullptr;
    PickableController* group[2] = {};
    GameObject* box[2] = {};
    PatchObj* a0 = nullptr;  // group 0 has two patches
    PatchObj* a1 = nullptr;
    PatchObj* b0 = nullptr;  // group 1 has one
    const float slotX[2] = {-4, 4};

    void SetUp() override {
        HouseholdTest::SetUp();
        chair = &Anim("Chair");
        patches = &t.Create("PatchesController").Add<MiniGameControllerPatches>();
        patches->WinScore = 1000;
        patches->_chairAnim = chair;
        // The presenters start before the patches, so the patches read their counts.
        group[0] = &Presenter("Group0", {});
        group[1] = &Presenter("Group1", {});
        std::vector<GameObject*> columns, targets;
        for (int g = 0; g < 2; ++g) {
            columns.push_back(&Place("Column" + std::to_string(g), {slotX[g], -1}));
            targets.push_back(&Place("Target" + std::to_string(g), {slotX[g], 0}));
            box[g] = &t.Create("Box" + std::to_string(g));
            box[g]->SetActive(false);
        }
        randomizer = &t.Create("Randomizer").Add<RandomizerPatches>();
        randomizer->_objects = columns;
        randomizer->Randomizer::_tempGO = &t.Create("Temp");
        randomizer->_tempGO = &t.Create("TargetTemp");
        randomizer->_spawners = {group[0], group[1]};
        randomizer->_targets = targets;

        auto make = [&](const std::string& name, int g, Vec2 at) {
            auto& place = t.Create(name + "Place", targets[g]);
            place.localPosition = {0, -2, 0};
            auto& p = Piece<PatchObj>(name, at, place);
            p._controller = patches;
            p.gameObject().Get<engine::SpriteRenderer>()->color.a = 0;
            p._counter = {&t.Create(name + "Stitches", &p.gameObject()).Add<engine::SpriteRenderer>()};
            p.GroupNum = g;
            p._randomizer = randomizer;
            p._go = &t.Create(name + "Sewn");
            p._box = box[g];
            p.PickController = group[g];
            p.BoundX = p.BoundY = 1;
            group[g]->_objects.push_back(&p);
            return &p;
        };
        a0 = make("A0", 0, {-3, -4});
        a1 = make("A1", 0, {-7, -4});
        b0 = make("B0", 1, {3, -4});
        t.Step();
    }
};

TEST_F(PatchesGame, ThreeSecondsInBoxesOpenFirstPatchesFlyAndTheChairFreezes) {
    t.StepSeconds(2.9f);
    EXPECT_EQ(Count("box_open"), 0);
    EXPECT_EQ(Count("appearance"), 0);
    EXPECT_TRUE(chair->enabled);
    t.StepSeconds(0.2f);
    EXPECT_EQ(Count("box_open"), 3);  // one per patch whose group has patches left
    EXPECT_TRUE(box[0]->activeSelf());
    EXPECT_TRUE(box[1]->activeSelf());
    EXPECT_EQ(Count("appearance"), 2);
    EXPECT_FALSE(chair->enabled);
    t.StepSeconds(1);
    EXPECT_EQ(Count("box_close"), 3);
    EXPECT_FALSE(box[0]->activeSelf());
    t.StepSeconds(1);
    EXPECT_EQ(a0->gameObject().Position().xy(), (Vec2{slotX[0], 4}));
    EXPECT_EQ(b0->gameObject().Position().xy(), (Vec2{slotX[1], 4}));
    EXPECT_FLOAT_EQ(a0->gameObject().Get<engine::SpriteRenderer>()->color.a, 1);
    EXPECT_FALSE(a1->IsSet);
    EXPECT_EQ(randomizer->counter(), 1);
    t.StepSeconds(3);
    EXPECT_FALSE(chair->enabled);
}

TEST_F(PatchesGame, EachPlacedPatchSendsTheNextOfItsGroupUntilTheGroupIsUsedUp) {
    t.StepSeconds(5);
    t.mixer.Clear();
    DropOnPlace(*a0);
    EXPECT_EQ(Played(), (Names{"clothing", "correctly"}));
    EXPECT_EQ(group[0]->NextPatchNum, 1);
    EXPECT_EQ(randomizer->PatchGroup, 0);
    EXPECT_EQ(a0->_counter[0]->sortingOrder, 21);
    // A wait of no time: the box opens and the next patch sets off on the next frame.
    t.Step();
    EXPECT_EQ(Played(), (Names{"clothing", "correctly", "box_open", "appearance"}));
    EXPECT_TRUE(box[0]->activeSelf());
    t.StepSeconds(1);
    EXPECT_EQ(Count("box_close"), 1);
    EXPECT_FALSE(box[0]->activeSelf());
    t.StepSeconds(0.6f);
    EXPECT_EQ(a1->gameObject().Position().xy(), (Vec2{slotX[0], 4}));

    // The last patch of a group opens no box and brings nothing; the other group goes on.
    for (PatchObj* last : {b0, a1}) {
        t.mixer.Clear();
        DropOnPlace(*last);
        t.StepSeconds(2);
        EXPECT_EQ(Count("box_open"), 0) << last->gameObject().name;
        EXPECT_FALSE(last->_box->activeSelf());
    }
    EXPECT_EQ(MiniGameController::Score, 3);
}

TEST_F(PatchesGame, WrongDropOpensNothing) {
    t.StepSeconds(5);
    t.mixer.Clear();
    Miss(*a0);
    t.StepSeconds(1.5f);
    EXPECT_EQ(Played(), (Names{"clothing", "error"}));
    EXPECT_EQ(a0->_counter[0]->sortingOrder, 22);
    EXPECT_EQ(group[0]->NextPatchNum, 0);
    EXPECT_FALSE(a1->IsSet);
}

}  // namespace
