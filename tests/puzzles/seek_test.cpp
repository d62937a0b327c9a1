// Hide-and-seek: the bubble asks for a random object not yet found; the wanted one hides and
// scores when tapped, any other tap is an error; the hint shows over the wanted object every 10 s.
#include "games/puzzles/Bubble.h"
#include "games/puzzles/SearchObj.h"
#include "puzzles/fixture.h"

using namespace puzzles_test;

namespace {

class HideAndSeek : public PuzzlesTest {
protected:
    Bubble* bubble = nullptr;
    engine::Animator* bubbleAnim = nullptr;
    engine::SpriteRenderer* inBubble = nullptr;
    std::vector<SearchObj*> objects;

    void SetUp() override {
        PuzzlesTest::SetUp();
        t.random.UseScript();
        auto& b = t.Create("Bubble");
        bubbleAnim = &b.Add<engine::Animator>();
        bubble = &b.Add<Bubble>();
        inBubble = &t.Create("Picture", &b).Add<engine::SpriteRenderer>();
        bubble->_objSprite = inBubble;
        for (int i = 0; i < 3; ++i) {
            auto& obj = Touchable("Thing" + std::to_string(i), {-5.0f + 5 * i, 0});
            auto& s = obj.Add<SearchObj>();
            s._anim = obj.Get<engine::Animator>();
            s._bubbleAnim = bubbleAnim;
            s._bubble = bubble;
            s._controller = controller;
            s._tutor = tutor;
            s.Sprite = obj.Get<engine::SpriteRenderer>();
            objects.push_back(&s);
            bubble->_objects.push_back(&s);
        }
    }

    void Tap(const SearchObj& s) { t.Tap(s.gameObject().Position().xy()); }
};

}  // namespace

TEST_F(HideAndSeek, TheBubbleAsksForEachObjectOnceAndStaysClosedAfterTheLast) {
    // Draws: 1; then 1 (found, drawn again next frame) and 0; then 1, 2.
    t.random.script.ints = {1, 1, 0, 1, 2};
    StepUntil(1.95);
    EXPECT_TRUE(bubbleAnim->triggers.empty());
    StepUntil(2.05);
    EXPECT_EQ(t.log.lines, (Names{"1"}));
    EXPECT_TRUE(objects[1]->IsCurrent);
    EXPECT_EQ(inBubble->sprite, Picture("Thing1"));
    EXPECT_EQ(bubbleAnim->triggers, (Names{"On"}));

    // Not the wanted one: only the error.
    Tap(*objects[0]);
    EXPECT_EQ(Played(), (Names{"error"}));
    EXPECT_FALSE(objects[0]->IsCollected);
    EXPECT_EQ(MiniGameController::Score, 0);

    t.mixer.Clear();
    Tap(*objects[1]);
    EXPECT_EQ(Played(), (Names{"collectitem", "laugh01"}));
    EXPECT_EQ(objects[1]->_anim->triggers, (Names{"Hide"}));
    EXPECT_EQ(MiniGameController::Score, 1);
    EXPECT_EQ(bubbleAnim->triggers, (Names{"On", "Off"}));

    // A found object answers with the error and scores no more.
    t.mixer.Clear();
    Tap(*objects[1]);
    EXPECT_EQ(Played(), (Names{"error"}));
    EXPECT_EQ(MiniGameController::Score, 1);

    t.StepSeconds(2.1f);
    EXPECT_EQ(t.log.lines, (Names{"1", "1", "0"}));
    EXPECT_TRUE(objects[0]->IsCurrent);
    EXPECT_EQ(inBubble->sprite, Picture("Thing0"));
    Tap(*objects[0]);
    t.StepSeconds(2.1f);
    EXPECT_EQ(t.log.lines, (Names{"1", "1", "0", "1", "2"}));
    ASSERT_TRUE(objects[2]->IsCurrent);
    Tap(*objects[2]);
    EXPECT_EQ(MiniGameController::Score, 3);

    t.StepSeconds(6.0f);
    EXPECT_EQ(t.log.lines.size(), 5u);
    EXPECT_EQ(bubbleAnim->triggers, (Names{"On", "Off", "On", "Off", "On", "Off"}));
}

TEST_F(HideAndSeek, TheHintFallsEveryTenSecondsFromSevenOnTheWantedObjectOnly) {
    t.random.script.ints = {0, 1};
    StepUntil(6.95);
    EXPECT_FLOAT_EQ(HandAlpha(), 0);
    StepUntil(7.1);
    EXPECT_GT(HandAlpha(), 0);
    EXPECT_EQ(tutor->EndPos, objects[0]->gameObject().Position());
    EXPECT_EQ(tutor->StartPos, tutor->EndPos);

    // Found at 15.5 s, the next one is asked for only at 17.5 s: the slot at 17 s has no hand.
    StepUntil(15.5);
    Tap(*objects[0]);
    StepUntil(17.4);
    EXPECT_FLOAT_EQ(HandAlpha(), 0);
    StepUntil(17.6);
    ASSERT_TRUE(objects[1]->IsCurrent);
    StepUntil(27.1);
    EXPECT_GT(HandAlpha(), 0);
    EXPECT_EQ(tutor->EndPos, objects[1]->gameObject().Position());
}
