// Hide-and-seek in the living room, built by its real builder: every hidden thing answers a tap on
// its middle (no furniture, friend or other thing takes the press), finding what the bubble asks
// for wins, and the peeking friends hide wholly behind the sofa and come out above it on screen.
#include <gtest/gtest.h>

#include "content/content.h"
#include "engine/render.h"
#include "framework/MiniGameController.h"
#include "games/puzzles/RandomChar.h"
#include "games/puzzles/SearchObj.h"
#include "support/harness.h"
#include "real_scene.h"

namespace {

struct Room : ::testing::Test {
    testsupport::TestWorld t{false};
    void SetUp() override {
        LoadRealScene(t, 6);
    }
    engine::World& w() { return t.world(); }
};

struct Box {
    engine::Vec2 lo, hi;
    bool Contains(const Box& o) const { return o.lo.x >= lo.x && o.lo.y >= lo.y && o.hi.x <= hi.x && o.hi.y <= hi.y; }
};
Box BoundsOf(const engine::SpriteRenderer& r) {
    const engine::Vec2 c = r.BoundsCenter(), e = r.BoundsExtents();
    return {{c.x - e.x, c.y - e.y}, {c.x + e.x, c.y + e.y}};
}

}  // namespace

TEST_F(Room, EveryThingTakesATapOnItsMiddleAndFindingThemAllWins) {
    auto things = w().FindComponents<SearchObj>();
    ASSERT_EQ(things.size(), 6u);
    for (SearchObj* s : things) {
        t.TouchBegin(s->gameObject().Position().xy());
        EXPECT_EQ(w().pressedObject(), &s->gameObject()) << s->gameObject().Path() << " is covered by another collider";
        t.TouchEnd();
    }
    // Those taps came before the bubble asked: nothing was found.
    EXPECT_EQ(MiniGameController::Score, 0);

    auto* controller = w().FindComponent<MiniGameController>();
    for (int frame = 0; frame < 60 * 60 && !controller->isWin(); ++frame) {
        t.Step();
        for (SearchObj* s : things)
            if (s->IsCurrent && !s->IsCollected) t.Tap(s->gameObject().Position().xy());
    }
    EXPECT_TRUE(controller->isWin());
    for (SearchObj* s : things) EXPECT_TRUE(s->gameObject().activeInHierarchy()) << "found things stay switched on";
}

TEST_F(Room, FriendsHideBehindTheSofaAndPeekOutAboveItOnScreen) {
    auto* peek = w().FindComponent<RandomChar>();
    auto* sofa = w().Find("Game/Furniture/SofaFront");
    ASSERT_TRUE(peek && sofa);
    const Box front = BoundsOf(*sofa->Get<engine::SpriteRenderer>());
    engine::Camera* cam = w().MainCamera();
    const float top = cam->gameObject().Position().y + cam->orthographicSize;

    for (engine::GameObject* c : peek->_chars) {
        const auto* r = c->Get<engine::SpriteRenderer>();
        ASSERT_NE(r, nullptr);
        EXPECT_LT(r->sortingOrder, sofa->Get<engine::SpriteRenderer>()->sortingOrder);
        EXPECT_GT(r->sortingOrder, w().Find("Game/Furniture/PictureFront")->Get<engine::SpriteRenderer>()->sortingOrder)
            << c->name << " peeks out from behind the picture";
        EXPECT_TRUE(front.Contains(BoundsOf(*r))) << c->name << " shows before it comes out";

        // Out at either end of its come-out line: its paws on the sofa's top, its head on screen.
        const engine::Vec3 saved = c->localPosition;
        for (float x : {-8.0f, 8.0f}) {
            c->localPosition = {x, 13, saved.z};
            const Box out = BoundsOf(*r);
            EXPECT_GE(out.lo.x, front.lo.x) << c->name;
            EXPECT_LE(out.hi.x, front.hi.x) << c->name;
            EXPECT_LE(out.lo.y, front.hi.y) << c->name << " floats above the sofa";
            EXPECT_GT(out.lo.y, front.hi.y - 0.6f) << c->name << " stays hidden";
            EXPECT_LE(out.hi.y, top) << c->name << " is cut off at the top";
        }
        c->localPosition = saved;
    }
}

TEST_F(Room, AHiddenFriendTakesNoTapAndAFriendOutTakesOneThatSlidesOff) {
    auto* peek = w().FindComponent<RandomChar>();
    auto* furniture = w().Find("Game/Furniture");
    // Hidden, the friends are behind the sofa: a tap there is the furniture's, and nobody laughs.
    for (engine::GameObject* c : peek->_chars) {
        t.TouchBegin(c->Position().xy());
        ASSERT_NE(w().pressedObject(), nullptr);
        EXPECT_EQ(w().pressedObject()->parent(), furniture) << c->name << " takes a tap while hidden";
        t.TouchEnd();
    }
    t.StepSeconds(0.5f);
    EXPECT_TRUE(t.mixer.Played().empty() || t.mixer.Played().back() != "laugh01") << "a laugh from nowhere";

    // So the chosen one still comes out, and a press on its head that slides off sends it back.
    engine::GameObject* out = peek->_chars[static_cast<size_t>(peek->charNum())];
    const engine::Vec3 hidden = out->localPosition;
    t.StepSeconds(61);
    ASSERT_NEAR(out->localPosition.y, 13, 1e-3) << "the taps on the sofa cancelled the friend";
    const auto* r = out->Get<engine::SpriteRenderer>();
    const engine::Vec2 head{r->BoundsCenter().x, r->BoundsCenter().y + r->BoundsExtents().y * 0.7f};
    t.TouchBegin(head);
    ASSERT_EQ(w().pressedObject(), out);
    t.TouchMove({head.x + 6, head.y - 6});
    t.TouchEnd();
    t.StepSeconds(1.2f);
    EXPECT_TRUE(engine::Near(out->localPosition, hidden)) << "a press that ended off the friend was lost";
}
