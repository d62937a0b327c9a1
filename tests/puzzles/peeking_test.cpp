// The peeking character: one of the characters waits 20 to 60 s, comes out with a laugh and
// glides to a spot at height 13; any tap on a character sends it back for good.
#include "games/puzzles/RandomChar.h"
#include "games/puzzles/RandomCharClick.h"
#include "puzzles/fixture.h"

using namespace puzzles_test;

namespace {

class Peeking : public PuzzlesTest {
protected:
    RandomChar* peek = nullptr;
    std::vector<GameObject*> chars;

    void SetUp() override {
        PuzzlesTest::SetUp();
        t.random.UseScript();
        t.random.script.ints = {1};
        t.random.script.floats = {20, 5};  // the wait, then the x it comes out to
        peek = &t.Create("Peek").Add<RandomChar>();
        auto& hole = Spot("Hole", {0, -10});
        for (int i = 0; i < 2; ++i) {
            auto& c = Pictured("Char" + std::to_string(i), {-3.0f + 6 * i, 6}, &hole);
            c.localPosition.z = 0.5f;
            c.Add<engine::BoxCollider>();
            c.Add<RandomCharClick>()._charParent = peek;
            chars.push_back(&c);
        }
        peek->_chars = chars;
    }

    GameObject& Chosen() { return *chars[1]; }
};

}  // namespace

TEST_F(Peeking, ComesOutAfterItsWaitAndGoesBackWhenTapped) {
    t.Step();
    EXPECT_EQ(t.random.script.intCalls, (std::vector<std::pair<int, int>>{{0, 2}}));
    EXPECT_EQ(peek->charNum(), 1);
    EXPECT_EQ(peek->endPos(), (Vec3{5, 13, 0}));
    EXPECT_EQ(peek->startPos(), (Vec3{3, 6, 0.5f}));

    StepUntil(19.95);
    EXPECT_EQ(Chosen().localPosition, (Vec3{3, 6, 0.5f}));
    EXPECT_TRUE(Played().empty());
    StepUntil(20.1);
    EXPECT_EQ(Played(), (Names{"laugh01"}));
    EXPECT_GT(Chosen().localPosition.y, 6);
    StepUntil(22.1);
    EXPECT_EQ(Chosen().localPosition, (Vec3{5, 13, 0.5f}));
    StepUntil(30);
    EXPECT_EQ(Chosen().localPosition, (Vec3{5, 13, 0.5f}));

    t.Tap(Chosen().Position().xy());
    EXPECT_EQ(Count("laugh01"), 2);
    t.StepSeconds(1.05f);
    EXPECT_EQ(Chosen().localPosition, (Vec3{3, 6, 0.5f}));
    StepUntil(100);
    EXPECT_EQ(Chosen().localPosition, (Vec3{3, 6, 0.5f}));
    EXPECT_EQ(Count("laugh01"), 2);
}

TEST_F(Peeking, AnEarlyTapOnAnyCharacterKeepsItHiddenForGood) {
    t.Step();
    StepUntil(5);
    t.Tap(chars[0]->Position().xy());  // not the chosen one
    EXPECT_EQ(Played(), (Names{"laugh01"}));
    StepUntil(70);
    EXPECT_EQ(Chosen().localPosition, (Vec3{3, 6, 0.5f}));
    EXPECT_EQ(Count("laugh01"), 1);
    // Every tap laughs, also with the character already back.
    t.Tap(Chosen().Position().xy());
    EXPECT_EQ(Count("laugh01"), 2);
    EXPECT_EQ(Chosen().localPosition, (Vec3{3, 6, 0.5f}));
}

TEST(PeekingAlone, ASceneWithoutCharactersDrawsNothingAndATapBringsNoTrouble) {
    testsupport::TestWorld t;
    t.random.UseScript();
    auto& peek = t.Create("Peek").Add<RandomChar>();
    t.Step();
    EXPECT_TRUE(t.random.script.intCalls.empty());
    peek.StartRoutine(peek.HideChar());
    t.StepSeconds(2);
    EXPECT_TRUE(t.log.errors.empty());
}
