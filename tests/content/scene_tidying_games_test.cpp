// The presents, room-tidying, counting and doors scenes, built by their real builders and played
// to the win with real drags: every thing on offer is first dropped on every other place (which
// must never count) and then on its own; at the end everything put away still sits on its place.
#include <gtest/gtest.h>

#include <map>

#include <cmath>
#include <string>
#include <vector>

#include "content/content.h"
#include "engine/render.h"
#include "framework/MiniGameController.h"
#include "framework/Pickable.h"
#include "games/household/SpawnObj.h"
#include "support/harness.h"
#include "real_scene.h"

namespace {

using engine::Vec2;
using engine::Vec3;

struct Case {
    const char* name;
    int scene;
    int winScore;
};

const Case kCases[] = {
    {"Presents", 1, 15},
    {"Room", 2, 10},
    {"Counting", 3, 15},
    {"Doors", 4, 5},
};

struct TidyingScene : ::testing::TestWithParam<Case> {
    testsupport::TestWorld t{false};

    void SetUp() override {
        LoadRealScene(t, GetParam().scene);
    }

    MiniGameController& Controller() { return *t.world().FindComponent<MiniGameController>(); }

    // Things the child can take now: brought in, not put away, and pickable.
    std::vector<Pickable*> OnOffer() {
        std::vector<Pickable*> out;
        for (auto* p : t.world().FindComponents<Pickable>())
            if (p->IsSet && !p->IsCollected && p->_collider && p->_collider->enabled) out.push_back(p);
        return out;
    }

    static Vec3 Grip(const Pickable& p) {
        const engine::GameObject& o = p.gameObject();
        return o.WorldMatrix().Point({p._collider->offset.x, p._collider->offset.y, 0});
    }
    static bool InsideOwnBox(const Pickable& p) {
        Vec3 a = p.gameObject().Position(), b = p._pickablePlace->Position();
        return std::fabs(a.x - b.x) <= p.BoundX && std::fabs(a.y - b.y) <= p.BoundY;
    }

    // Carries the thing so that its centre lands on `target`.
    void DropAt(Pickable& p, Vec3 target) {
        Vec3 grip = Grip(p);
        Vec3 to = target + (grip - p.gameObject().Position());
        t.Drag(grip.xy(), to.xy(), 4);
    }
};

TEST_P(TidyingScene, PlaysToTheWinAndNoWrongPlaceEverCounts) {
    const Case& c = GetParam();
    std::vector<engine::GameObject*> places;
    for (auto* p : t.world().FindComponents<Pickable>(true))
        if (p->_pickablePlace) places.push_back(p->_pickablePlace);

    engine::GameObject* game = t.world().Find("Game");
    const float hop = game ? game->localScale.y : 1;  // the scene's own unit in world units
    for (int round = 0; round < 40 && !Controller().isWin(); ++round) {
        t.StepSeconds(3);  // whatever was asked for has grown or flown in by now
        for (Pickable* p : OnOffer()) {
            if (Controller().isWin()) break;
            SCOPED_TRACE(p->gameObject().Path());
            ASSERT_FALSE(InsideOwnBox(*p)) << "a drop where it lies would count";
            // Nor does a thing count that was only lifted a finger's width (2 of the scene's
            // units) toward its place: the child has to carry it there.
            const Vec3 from = p->gameObject().Position(), home = p->_pickablePlace->Position();
            const Vec3 toward = home - from;
            const float way = std::sqrt(toward.x * toward.x + toward.y * toward.y);
            const Vec3 lifted = from + toward * (2 * hop / way);
            EXPECT_FALSE(std::fabs(lifted.x - home.x) <= p->BoundX && std::fabs(lifted.y - home.y) <= p->BoundY)
                << "counts after a lift of a finger's width";

            for (engine::GameObject* other : places) {
                if (other == p->_pickablePlace) continue;
                const int score = MiniGameController::Score;
                const Vec3 start = p->gameObject().Position();
                DropAt(*p, other->Position());
                ASSERT_EQ(MiniGameController::Score, score) << "counted on " << other->Path();
                ASSERT_FALSE(p->IsCollected);
                EXPECT_NEAR(p->gameObject().Position().x, start.x, 1e-4f) << "went back where it was taken";
                EXPECT_NEAR(p->gameObject().Position().y, start.y, 1e-4f);
                t.Step();
            }

            const int score = MiniGameController::Score;
            DropAt(*p, p->_pickablePlace->Position());
            ASSERT_TRUE(p->IsCollected) << "its own place did not take it";
            EXPECT_EQ(MiniGameController::Score, score + 1);
            t.Step();
        }
    }

    ASSERT_TRUE(Controller().isWin()) << "stopped at " << MiniGameController::Score;
    EXPECT_EQ(MiniGameController::Score, c.winScore);
    EXPECT_EQ(Controller().WinScore, c.winScore);

    // Let the last shuffle and the closing doors happen: everything put away stays put away.
    t.StepSeconds(2);
    for (auto* p : t.world().FindComponents<Pickable>(true)) {
        SCOPED_TRACE(p->gameObject().Path());
        EXPECT_TRUE(p->IsCollected) << "every thing of the scene is used";
        // The celebration makes every placed thing hop on its place, never further.
        const engine::Vec3 at = p->gameObject().Position(), home = p->_pickablePlace->Position();
        EXPECT_NEAR(at.x, home.x, 1e-3) << "left its place after it was put away";
        EXPECT_GE(at.y, home.y - 1e-3) << "left its place after it was put away";
        EXPECT_LE(at.y, home.y + 0.6f * hop) << "left its place after it was put away";
    }
    EXPECT_TRUE(t.log.errors.empty()) << t.log.errors.front();
}

INSTANTIATE_TEST_SUITE_P(Scenes, TidyingScene, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& i) { return std::string(i.param.name); });

// A thing put away in a cupboard disappears behind its door once the door shuts, and shows while
// the door stands open.
TEST(DoorsScene, AThingPutAwayHidesBehindItsShutDoor) {
    testsupport::TestWorld t{false};
    LoadRealScene(t, 4);
    t.StepSeconds(2.5f);

    SpawnObj* piece = nullptr;
    for (auto* p : t.world().FindComponents<SpawnObj>())
        if (p->IsSet) piece = p;
    ASSERT_NE(piece, nullptr);
    const int placedOrder = 20;

    // Carried from the chest: the door stays shut until the thing is close, then it opens.
    Vec3 from = piece->gameObject().Position(), to = piece->_pickablePlace->Position();
    t.TouchBegin(from.xy());
    t.TouchMove({from.x, from.y + 0.2f});
    t.TouchMove({to.x + 6, to.y});
    EXPECT_TRUE(piece->closed());
    t.TouchMove(to.xy());
    t.TouchEnd();
    ASSERT_TRUE(piece->IsCollected);
    EXPECT_TRUE(piece->_doorOpened->enabled);
    EXPECT_LT(piece->_doorOpened->sortingOrder, placedOrder) << "the open cupboard shows what is inside";

    t.StepSeconds(1.2f);
    EXPECT_TRUE(piece->_doorClosed->enabled);
    EXPECT_FALSE(piece->_doorOpened->enabled);
    EXPECT_GT(piece->_doorClosed->sortingOrder, placedOrder) << "the shut door covers what is inside";
    EXPECT_LT(piece->_doorClosed->sortingOrder, 27) << "a thing being carried passes over the doors";
}

}  // namespace

// The tidy room: every outline sits on the furniture it belongs to in the room's picture, wholly,
// and the kitchen things stand on the counter, not on the window above it.
TEST(TidyRoom, EveryPlaceSitsOnItsFurniture) {
    testsupport::TestWorld t{false};
    LoadRealScene(t, 2);
    struct Furniture {
        const char* what;
        std::vector<std::string> things;
        float left, right, bottom, top;  // world units, from the room's picture
    };
    const Furniture kFurniture[] = {
        {"the wardrobe's right door", {"dress", "cap", "sock"}, -15.1f, -11.2f, -4.2f, 6.4f},
        {"the bookcase's compartments", {"ball", "car", "duck"}, 10.6f, 19.8f, -5.0f, 6.0f},
        // On top of the bookcase: over its width, resting on its top at 6.4.
        {"the bookcase's top", {"teddy"}, 10.6f, 19.8f, 6.2f, 10.0f},
        // Standing on the counter top at 1.0: the middle no higher than a picture's half above it.
        {"the counter", {"pan", "cup", "spoon"}, -5.1f, 5.1f, 1.0f, 3.0f},
    };
    std::map<std::string, const engine::GameObject*> places;
    for (auto* p : t.world().FindComponents<Pickable>(true)) places[p->gameObject().name] = p->_pickablePlace;
    for (const Furniture& f : kFurniture)
        for (const std::string& thing : f.things) {
            SCOPED_TRACE(thing + " on " + f.what);
            ASSERT_TRUE(places.count(thing));
            const engine::GameObject& place = *places[thing];
            engine::Vec2 c = place.Position().xy(), e{0, 0};
            if (auto* r = place.Get<engine::SpriteRenderer>(); r && r->sprite) c = r->BoundsCenter(), e = r->BoundsExtents();
            EXPECT_GE(c.x - e.x, f.left);
            EXPECT_LE(c.x + e.x, f.right);
            EXPECT_GE(c.y - e.y, f.bottom);
            EXPECT_LE(e.y > 0 ? c.y + e.y : c.y, f.top);
            if (e.y == 0) {
                EXPECT_LE(c.y, 2.0f) << "stands on the window";
            }
        }
}

// The presents' shelves: no present on its place reaches up into the bunting hung across the wall
// (the backdrop's flags end 7.84 above the middle).
TEST(PresentShelves, StayBelowTheBunting) {
    testsupport::TestWorld t{false};
    LoadRealScene(t, 1);
    for (auto* p : t.world().FindComponents<Pickable>(true)) {
        const auto* r = p->gameObject().Get<engine::SpriteRenderer>();
        ASSERT_TRUE(r && r->sprite);
        const float top = p->_pickablePlace->Position().y + r->sprite->WorldHeight() / 2;  // at full size
        EXPECT_LT(top, 7.84f) << p->gameObject().Path();
    }
}
