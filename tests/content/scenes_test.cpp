// Every real scene, built by its real builder: it starts cleanly, and its places are laid out so
// that a drop that looks right is right and a drop on a wrong place never counts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "content/content.h"
#include "framework/Celebration.h"
#include "framework/GameTutor.h"
#include "framework/MiniGameController.h"
#include "framework/Pickable.h"
#include "games/puzzles/AppliquePiece.h"
#include "games/puzzles/PickableConformity.h"
#include "support/harness.h"
#include "real_scene.h"

namespace {

struct Scene : ::testing::TestWithParam<int> {
    testsupport::TestWorld t{false};
    void SetUp() override {
        LoadRealScene(t, GetParam());
        t.StepSeconds(1.0f);
    }
};

bool Reachable(engine::World& w, engine::Vec3 place, float bx, float by) {
    // Is any point of the box around the place on the screen?
    engine::Camera* cam = w.MainCamera();
    if (!cam) return true;
    float halfH = cam->orthographicSize, halfW = halfH * cam->Aspect();
    engine::Vec3 c = cam->gameObject().Position();
    return std::fabs(place.x - c.x) <= halfW + bx && std::fabs(place.y - c.y) <= halfH + by;
}

}  // namespace

TEST_P(Scene, StartsCleanly) {
    EXPECT_NE(t.world().MainCamera(), nullptr);
    EXPECT_TRUE(t.log.errors.empty()) << t.log.errors.front();
    if (GetParam() > 0) {
        auto* c = t.world().FindComponent<MiniGameController>();
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(static_cast<int>(c->_gameType), GetParam()) << "the scene index is its game's number";
        EXPECT_GT(c->WinScore, 0);
    }
}

TEST_P(Scene, NoPieceCountsOnAnotherPiecesPlace) {
    auto pieces = t.world().FindComponents<Pickable>(true);
    for (auto* a : pieces) {
        if (!a->_pickablePlace) continue;
        engine::Vec3 pa = a->_pickablePlace->Position();
        auto* fake = dynamic_cast<PickableConformity*>(a);
        if (fake && !fake->RightOne) {
            EXPECT_FALSE(Reachable(t.world(), pa, a->BoundX, a->BoundY))
                << a->gameObject().Path() << ": a wrong candidate could score";
            continue;
        }
        for (auto* b : pieces) {
            if (b == a || !b->_pickablePlace || b->_pickablePlace == a->_pickablePlace) continue;
            if (auto* f = dynamic_cast<PickableConformity*>(b); f && !f->RightOne) continue;
            // The felt pictures come one after another: parts of two pictures are never out together.
            auto* fa = dynamic_cast<AppliquePiece*>(a);
            auto* fb = dynamic_cast<AppliquePiece*>(b);
            if (fa && fb && fa->_applique != fb->_applique) continue;
            engine::Vec3 pb = b->_pickablePlace->Position();
            bool apart = std::fabs(pb.x - pa.x) > a->BoundX || std::fabs(pb.y - pa.y) > a->BoundY;
            EXPECT_TRUE(apart) << a->gameObject().Path() << " would count on the place of " << b->gameObject().Path();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(All, Scene, ::testing::Range(0, 16));

// Pieces are big enough for a small finger: a touch area of at least 2.8 by 2.8 units around a
// picture at least 2 units across (about 15 mm on a 10-inch tablet), measured on every piece that
// is brought out in the scene's first half minute, at the full size it reaches there. A unit is a
// twentieth of the view's height: a scene drawn larger in world units counts in its own units.
TEST_P(Scene, PiecesAreBigEnoughForSmallFingers) {
    engine::GameObject* game = t.world().Find("Game");
    const float unit = game ? game->localScale.y : 1;
    struct Seen {
        float touchW = 0, touchH = 0, picture = 0;
    };
    std::map<const Pickable*, Seen> seen;
    for (int step = 0; step < 120; ++step) {
        t.StepSeconds(0.25f);
        for (auto* p : t.world().FindComponents<Pickable>()) {
            if (!p->IsSet || p->IsCollected || !p->_collider || !p->_collider->enabled) continue;
            const engine::Vec3 s = p->gameObject().LossyScale();
            Seen& k = seen[p];
            k.touchW = std::max(k.touchW, p->_collider->size.x * std::fabs(s.x) / unit);
            k.touchH = std::max(k.touchH, p->_collider->size.y * std::fabs(s.y) / unit);
            if (auto* r = p->gameObject().Get<engine::SpriteRenderer>(); r && r->sprite) {
                engine::Vec2 e = r->BoundsExtents();
                k.picture = std::max(k.picture, 2 * std::max(e.x, e.y) / unit);
            }
        }
    }
    // The felt pictures come one by one, most after the first half minute; their parts never
    // change size, so the later pictures' parts are measured as they are built.
    for (auto* p : t.world().FindComponents<Pickable>(true)) {
        auto* r = p->gameObject().Get<engine::SpriteRenderer>();
        auto* box = p->gameObject().Get<engine::BoxCollider>();  // a piece not yet made has no _collider
        if (!dynamic_cast<const AppliquePiece*>(p) || seen.count(p) || !r || !r->sprite || !box) continue;
        const engine::Vec3 s = p->gameObject().LossyScale();
        Seen& k = seen[p];
        k.touchW = box->size.x * std::fabs(s.x) / unit;
        k.touchH = box->size.y * std::fabs(s.y) / unit;
        k.picture = std::max(r->sprite->WorldWidth() * std::fabs(s.x), r->sprite->WorldHeight() * std::fabs(s.y)) / unit;
    }
    for (auto& [p, k] : seen) {
        const bool fits = k.touchW >= 2.8f - 1e-3 && k.touchH >= 2.8f - 1e-3 && k.picture >= 2.0f - 1e-3;
        EXPECT_TRUE(fits) << p->gameObject().Path() << ": touch area " << k.touchW << " x " << k.touchH
                          << ", picture " << k.picture << " across";
    }
}

// The show after the win: the hand goes away for good, the game's own characters cheer, and the
// stars and confetti stay around the finished work, never over it, for as long as the show lasts.
using Win = Scene;

TEST_P(Win, ShowsOffTheWorkWithoutCoveringIt) {
    auto* controller = t.world().FindComponent<MiniGameController>();
    auto* show = t.world().FindComponent<Celebration>(true);
    ASSERT_NE(show, nullptr);
    ASSERT_GT(show->WorkHalfSize.x, 0) << "the scene frames no work";
    auto* tutor = t.world().FindComponent<GameTutor>(true);
    MiniGameController::Score = controller->WinScore;
    controller->CheckScore();
    ASSERT_TRUE(controller->isWin());

    const engine::Vec2 c = show->WorkCenter, h = show->WorkHalfSize;
    for (float at : {1.0f, 4.0f, 8.0f}) {
        t.StepSeconds(at == 1 ? 1 : at == 4 ? 3 : 4);
        SCOPED_TRACE(at);
        EXPECT_FALSE(tutor->gameObject().activeInHierarchy()) << "the hint hand shows during the win";
        if (at > 2) {
            for (auto* a : show->_cheerers) EXPECT_EQ(a->currentClip(), "Cheer") << a->gameObject().Path();
        }
        int shown = 0;
        for (auto* r : t.world().FindComponents<engine::SpriteRenderer>()) {
            if (!r->gameObject().Path().starts_with(show->gameObject().Path() + "/") || r->color.a <= 0) continue;
            ++shown;
            engine::Vec2 bc = r->BoundsCenter(), be = r->BoundsExtents();
            bool over = std::fabs(bc.x - c.x) < h.x + be.x && std::fabs(bc.y - c.y) < h.y + be.y;
            EXPECT_FALSE(over) << r->gameObject().Path() << " covers the finished work";
        }
        EXPECT_GT(shown, 8);
    }
    EXPECT_TRUE(t.log.errors.empty()) << t.log.errors.front();
}

// The finished work is shown whole on a phone held upright (as narrow as a game plays), a wide
// phone, a tablet and a desktop: every piece where it belongs and the thing it was put on, or in
// the games without pieces the framed picture.
TEST_P(Win, TheFinishedWorkIsInViewOnEveryScreen) {
    auto* controller = t.world().FindComponent<MiniGameController>();
    auto* show = t.world().FindComponent<Celebration>(true);
    ASSERT_NE(show, nullptr);
    struct Box {
        std::string what;
        engine::Vec2 c, half;
    };
    std::vector<Box> work;
    for (auto* p : t.world().FindComponents<Pickable>(true)) {
        auto* r = p->gameObject().Get<engine::SpriteRenderer>();
        if (!p->_pickablePlace || !r || !r->sprite) continue;
        if (auto* f = dynamic_cast<PickableConformity*>(p); f && !f->RightOne) continue;
        const engine::Vec3 s = p->gameObject().LossyScale();
        work.push_back({p->gameObject().Path(), p->_pickablePlace->Position().xy(),
                        {r->sprite->WorldWidth() * std::fabs(s.x) / 2, r->sprite->WorldHeight() * std::fabs(s.y) / 2}});
        // And the thing the place is drawn on, the pizza, a shirt, a plate.
        if (auto* on = p->_pickablePlace->parent() ? p->_pickablePlace->parent()->Get<engine::SpriteRenderer>() : nullptr;
            on && on->sprite)
            work.push_back({on->gameObject().Path(), on->BoundsCenter(), on->BoundsExtents()});
    }
    if (work.empty()) work.push_back({"the framed work", show->WorkCenter, show->WorkHalfSize});
    MiniGameController::Score = controller->WinScore;
    controller->CheckScore();
    auto offSide = [&](const Box& b) {
        engine::Camera* cam = t.world().MainCamera();
        const engine::Vec3 eye = cam->gameObject().Position();
        const float halfH = cam->orthographicSize, halfW = halfH * cam->Aspect();
        return std::pair{std::fabs(b.c.x - eye.x) + b.half.x > halfW + 1e-3f,
                         std::fabs(b.c.y - eye.y) + b.half.y > halfH + 1e-3f};
    };
    // What the desktop shows of it at the win (the matching game's finished objects have hopped
    // away, all but the last) is what every other screen must show too.
    t.StepSeconds(1);
    std::erase_if(work, [&](const Box& b) { auto [x, y] = offSide(b); return x || y; });
    ASSERT_FALSE(work.empty());
    for (auto [w, h] : {std::pair{1200, 1920}, {2340, 1080}, {2048, 1536}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        t.world().SetScreenSize(w, h);
        t.StepSeconds(1);
        for (const Box& b : work) {
            auto [x, y] = offSide(b);
            EXPECT_FALSE(x) << b.what << " runs off the side";
            EXPECT_FALSE(y) << b.what << " runs off the top or bottom";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Games, Win, ::testing::Range(1, 16));
