// The matching game: five main objects come in one after another with their candidates; the right
// candidate on its place scores, the main object plays, the fakes go, and 4.5 s later the next one
// slides in; after the fifth the fruits play and the last fakes go.
#include "games/puzzles/ConformityController.h"
#include "games/puzzles/ConformityMain.h"
#include "games/puzzles/PickableConformity.h"
#include "puzzles/fixture.h"

using namespace puzzles_test;

namespace {

// Builds five main objects, each with three candidates of which one is right. Everything starts at
// the same point off to the side; the controller brings in one main object at a time, and a
// correct drop starts the wait for the next.
class Matching : public PuzzlesTest {
protected:
    ConformityController* game = nullptr;
    GameObject* rest = nullptr;
    GameObject* place = nullptr;
    std::vector<ConformityMain*> mains;
    std::vector<std::vector<PickableConformity*>> candidates;  // [main][slot]
    // Index of the right candidate for each main object; Right() and the wiring in SetUp both read
    // it, so they can't disagree.
    const int right[5] = {0, 1, 2, 0, 1};
    // The z of 1 differs from the resting spot's 0, which lets the tests see that the slide keeps
    // the object's own depth.
    const Vec3 start{12, 2, 1};

    void SetUp() override {
        PuzzlesTest::SetUp();
        game = &t.Create("Conformity").Add<ConformityController>();
        rest = &Spot("Rest", {0, 2});
        game->_target = rest;
        place = &Spot("Place", {0, 1});
        // Fakes get a place far away from the real one, so dropping them near the real place can't
        // match their own.
        GameObject& nowhere = Spot("Nowhere", {100, 100});
        std::vector<GameObject*> slots;
        for (int j = 0; j < 3; ++j) slots.push_back(&Spot("Slot" + std::to_string(j), {-5.0f + 5 * j, -3}));
        // The names matter: the trigger that plays on a find depends on them, as the "teapot" test
        // shows.
        const char* names[5] = {"clock", "pot", "lamp", "vase", "fruits"};
        for (int k = 0; k < 5; ++k) {
            auto& obj = Pictured(names[k], {start.x, start.y});
            // Pictured() sets z to 0, so the depth has to be put in afterwards.
            obj.localPosition.z = start.z;
            auto& main = obj.Add<ConformityMain>();
            main._anim = &obj.Add<engine::Animator>();
            main._targets = slots;
            candidates.emplace_back();
            for (int j = 0; j < 3; ++j) {
                auto& c = Touchable(std::string(names[k]) + std::to_string(j), {start.x, start.y});
                auto& piece = c.Add<PickableConformity>();
                piece.RightOne = j == right[k];
                piece._pickablePlace = piece.RightOne ? place : &nowhere;
                piece._controller = controller;
                piece._tutor = tutor;
                piece._conformityController = game;
                main._objects.push_back(&c);
                candidates.back().push_back(&piece);
            }
            mains.push_back(&main);
            game->_mainObj.push_back(&main);
        }
        // A separate loop, because mains[4] exists only once the loop above has finished.
        for (auto& list : candidates)
            for (auto* c : list) c->_mainAnim = mains[4]->_anim;
        // For the fifth main object right[4] is 1, so these are the candidates in slots 0 and 2.
        for (auto* c : candidates[4])
            if (!c->RightOne) game->_lastFakes.push_back(&c->gameObject());
    }

    PickableConformity& Right(int k) { return *candidates[k][right[k]]; }
    // True while at least one fake is active, so a false result means both are gone, but a true
    // one doesn't prove both are there.
    bool FakesActive(int k) {
        bool any = false;
        for (auto* c : candidates[k])
            if (!c->RightOne) any = any || c->gameObject().activeSelf();
        return any;
    }
    Vec3 MainAt(int k) const { return mains[k]->gameObject().Position(); }
};

}  // namespace

TEST_F(Matching, TheFirstMainObjectSlidesInAtOnceWithItsCandidates) {
    t.Step(2);
    EXPECT_EQ(Played(), (Names{"box", "appearance"}));
    // Covers the two-second slide with a small margin.
    t.StepSeconds(2.05f);
    EXPECT_EQ(MainAt(0), (Vec3{0, 2, start.z}));
    for (int j = 0; j < 3; ++j) {
        EXPECT_EQ(candidates[0][j]->gameObject().Position().xy(), mains[0]->_targets[j]->Position().xy());
        EXPECT_EQ(candidates[0][j]->IsSet, j == right[0]);  // fakes never become eligible for hints
    }
    EXPECT_EQ(MainAt(1), start);
    for (auto* m : mains) EXPECT_TRUE(m->_anim->triggers.empty());
}

TEST_F(Matching, TheRightCandidateScoresWithinFourUnitsOfItsPlace) {
    t.StepSeconds(2.1f);
    struct Case {
        Vec2 offset;
        bool correct;
        const char* sound;
    };
    // The limit applies to each axis on its own: (-4, 4) is about 5.66 units away and still
    // counts, while 4.01 along one axis fails. The hit comes last because it collects the piece.
    const Case cases[] = {{{4.01f, 0}, false, "error"}, {{0, -4.01f}, false, "error"}, {{-4, 4}, true, "collectitem"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sound);
        t.mixer.Clear();
        DropAt(Right(0), place->Position().xy() + c.offset);
        EXPECT_EQ(Played(), (Names{"whoosh", c.sound}));
        EXPECT_EQ(Right(0).IsCollected, c.correct);
    }
    EXPECT_EQ(MiniGameController::Score, 1);
}

TEST_F(Matching, EachFindClosesItsMainObjectAndTheNextComesFourAndAHalfSecondsLater) {
    const char* triggers[4] = {"Clock", "Pot", "Lamp", "Vase"};
    t.StepSeconds(2.1f);
    // k is both the score expected after the drop and the index of the main object that follows:
    // at k = 1, candidate set 0 is solved and main object 1 comes in.
    for (int k = 1; k <= 4; ++k) {
        SCOPED_TRACE(k);
        t.mixer.Clear();
        DropOnPlace(Right(k - 1));
        ASSERT_EQ(MiniGameController::Score, k);
        EXPECT_FALSE(FakesActive(k - 1));
        EXPECT_TRUE(Right(k - 1).gameObject().activeSelf());
        EXPECT_EQ(mains[k - 1]->_anim->triggers, (Names{triggers[k - 1]}));
        // 4.45 s stops just short of the 4.5 s wait, and the 0.1 s step below crosses it, so the
        // pair pins the delay from both sides.
        t.StepSeconds(4.45f);
        EXPECT_EQ(MainAt(k), start);
        EXPECT_EQ(Count("box"), 0);
        t.StepSeconds(0.1f);
        EXPECT_EQ(Count("box"), 1);
        t.StepSeconds(2.0f);
        EXPECT_EQ(MainAt(k), (Vec3{0, 2, start.z}));
        EXPECT_TRUE(Right(k).IsSet);
        EXPECT_TRUE(FakesActive(k));
    }
    // The fifth find ends the row: the fruits play once and the last fakes go, nothing follows.
    t.mixer.Clear();
    DropOnPlace(Right(4));
    EXPECT_EQ(mains[4]->_anim->triggers, (Names{"Fruits"}));
    EXPECT_FALSE(FakesActive(4));
    // Longer than the 4.5 s wait plus a slide, so another arrival would have added its "box" to
    // the sounds.
    t.StepSeconds(7.0f);
    EXPECT_EQ(Played(), (Names{"whoosh", "collectitem"}));
}

TEST_F(Matching, AMainObjectWithAnotherNameStillLosesItsFakes) {
    // Renamed before the first step. No trigger matches the new name, yet removing the fakes must
    // not depend on that match.
    mains[0]->gameObject().name = "teapot";
    t.StepSeconds(2.1f);
    DropOnPlace(Right(0));
    EXPECT_FALSE(FakesActive(0));
    EXPECT_TRUE(mains[0]->_anim->triggers.empty());
}

TEST_F(Matching, TheHintPointsFromTheRightCandidateToItsPlace) {
    // The right candidate has been resting in slot 0 since about 2 s, so the hand should lead from
    // there to the place.
    StepUntil(5.05);
    EXPECT_GT(HandAlpha(), 0);
    EXPECT_EQ(tutor->StartPos, Right(0).gameObject().Position());
    EXPECT_EQ(tutor->EndPos, place->Position());
}
