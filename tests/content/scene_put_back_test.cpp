// A drag that the system cancels, or whose touch is lost, in every drag game built by its real
// builder: the piece goes back where it was taken, and whatever carrying it changed in the scene
// (a cupboard's door opened, its place's outline shown, a thing lifted above the others) comes back
// to rest, with neither the drop's nor the miss's sound.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "content/content.h"
#include "engine/render.h"
#include "framework/Pickable.h"
#include "games/puzzles/PickableConformity.h"
#include "real_scene.h"
#include "support/harness.h"

namespace {

struct Look {
    bool enabled;
    int order;
    bool operator==(const Look&) const = default;
};

std::map<const engine::SpriteRenderer*, Look> Renderers(engine::World& w) {
    std::map<const engine::SpriteRenderer*, Look> out;
    for (auto* r : w.FindComponents<engine::SpriteRenderer>()) out[r] = {r->enabled, r->sortingOrder};
    return out;
}

Pickable* FirstOnOffer(engine::World& w) {
    for (auto* p : w.FindComponents<Pickable>()) {
        auto* candidate = dynamic_cast<const PickableConformity*>(p);
        if (p->IsSet && !p->IsCollected && p->_pickablePlace && p->_collider && p->_collider->enabled &&
            (!candidate || candidate->RightOne))
            return p;
    }
    return nullptr;
}

struct PutBack : ::testing::TestWithParam<int> {};

}  // namespace

TEST_P(PutBack, ACancelledDragLeavesTheSceneAtRest) {
    for (bool lost : {false, true}) {
        SCOPED_TRACE(lost ? "touch lost" : "touch cancelled");
        testsupport::TestWorld t{false};
        LoadRealScene(t, GetParam());
        t.StepSeconds(12);
        Pickable* p = FirstOnOffer(t.world());
        ASSERT_NE(p, nullptr);
        engine::GameObject& piece = p->gameObject();
        const engine::Vec3 start = piece.localPosition, scale = piece.localScale;
        const engine::Vec3 s = piece.LossyScale();
        const engine::Vec2 from = piece.Position().xy() + engine::Vec2{p->_collider->offset.x * s.x, p->_collider->offset.y * s.y};
        const engine::Vec2 to = p->_pickablePlace->Position().xy();

        auto before = Renderers(t.world());
        t.mixer.Clear();
        t.TouchBegin(from);
        for (int i = 1; i <= 4; ++i) t.TouchMove(from + (to - from) * (i / 4.0f));
        t.StepSeconds(0.3f);
        auto carried = Renderers(t.world());
        if (lost)
            t.LoseTouches();
        else
            t.TouchCancel();
        t.Step(2);

        EXPECT_EQ(piece.localPosition, start) << piece.Path();
        EXPECT_EQ(piece.localScale, scale) << piece.Path();
        EXPECT_FALSE(p->IsCollected);
        // What the carrying changed is back as it was before the finger came.
        int changed = 0;
        for (auto& [r, look] : Renderers(t.world())) {
            auto b = before.find(r), c = carried.find(r);
            if (b == before.end() || c == carried.end() || c->second == b->second) continue;
            ++changed;
            EXPECT_EQ(look, b->second) << r->gameObject().Path() << " stays as the drag left it";
        }
        EXPECT_GT(changed, 0) << "carrying the piece changed nothing to look at";
        for (const std::string& sound : t.mixer.Played())
            EXPECT_TRUE(sound != "error" && sound != "correctly" && sound != "collectitem") << sound;
    }
}

// Every game in which the child drags pieces.
INSTANTIATE_TEST_SUITE_P(DragGames, PutBack, ::testing::Values(1, 2, 3, 4, 5, 8, 9, 10, 11, 12, 13, 14, 15));
