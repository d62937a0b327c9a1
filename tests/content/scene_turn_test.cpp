// Turning the device in the middle of a real game: the piece being dragged goes back to where it
// was picked up, an upright phone waits behind the turn picture, and turned back the game goes on
// where it was, framed exactly as before.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "engine/render.h"
#include "framework/MiniGameController.h"
#include "framework/Pickable.h"
#include "framework/TurnDevice.h"
#include "real_scene.h"
#include "support/harness.h"

namespace {

// A piece on offer that has kept still for a second and a half, after stepping until there is one.
Pickable* RestingPiece(testsupport::TestWorld& t) {
    std::map<const Pickable*, std::pair<engine::Vec3, int>> last;
    for (int frame = 0; frame < 60 * 60; ++frame) {
        t.Step();
        for (Pickable* p : t.world().FindComponents<Pickable>()) {
            if (!p->IsSet || p->IsCollected || !p->_collider || !p->_collider->enabled) continue;
            const engine::Vec3 now = p->gameObject().Position();
            auto& [where, still] = last[p];
            still = engine::Near(where, now) ? still + 1 : 0;
            where = now;
            if (still >= 90) return p;
        }
    }
    return nullptr;
}

}  // namespace

TEST(TurnMidGame, TheDraggedPieceGoesBackAndTheGameGoesOnAfterTheTurn) {
    testsupport::TestWorld t{false};
    LoadRealScene(t, 12);
    Pickable* first = RestingPiece(t);
    ASSERT_NE(first, nullptr);
    t.Drag(first->gameObject().Position().xy(), first->_pickablePlace->Position().xy());
    ASSERT_TRUE(first->IsCollected);
    const int score = MiniGameController::Score;
    engine::Camera* cam = t.world().MainCamera();
    const float size = cam->orthographicSize;
    const engine::Vec3 at = cam->gameObject().Position();

    Pickable* piece = RestingPiece(t);
    ASSERT_NE(piece, nullptr);
    const engine::Vec3 start = piece->gameObject().Position();
    t.TouchBegin(start.xy());
    t.TouchMove((start + (piece->_pickablePlace->Position() - start) * 0.5f).xy());
    ASSERT_TRUE(piece->dragging());

    t.world().SetScreenSize(1080, 1920);
    t.Step(2);
    EXPECT_FALSE(piece->dragging());
    EXPECT_TRUE(engine::Near(piece->gameObject().Position(), start)) << "back where it was picked up";
    auto* turn = t.world().FindComponent<TurnDevice>();
    ASSERT_NE(turn, nullptr);
    EXPECT_TRUE(turn->showing());
    t.StepSeconds(3);  // nothing moves on behind the picture
    EXPECT_TRUE(engine::Near(piece->gameObject().Position(), start));

    t.world().SetScreenSize(1920, 1080);
    t.Step();
    EXPECT_FALSE(turn->showing());
    EXPECT_FLOAT_EQ(cam->orthographicSize, size);
    EXPECT_EQ(cam->gameObject().Position(), at);
    EXPECT_EQ(MiniGameController::Score, score);
    t.TouchEnd();
    t.Drag(piece->gameObject().Position().xy(), piece->_pickablePlace->Position().xy());
    EXPECT_TRUE(piece->IsCollected);
    EXPECT_EQ(MiniGameController::Score, score + 1);
}
