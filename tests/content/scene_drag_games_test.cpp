// The drag games of the puzzle corner, built by their real builders and played by hand: every
// piece comes to rest away from its own place, so that nothing counts before the child has carried
// it, and carrying each piece home wins the game.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "content/content.h"
#include "framework/MiniGameController.h"
#include "framework/Pickable.h"
#include "games/puzzles/PickableConformity.h"
#include "support/harness.h"
#include "real_scene.h"

namespace {

struct DragGame : ::testing::TestWithParam<int> {
    testsupport::TestWorld t{false};
    void SetUp() override {
        LoadRealScene(t, GetParam());
    }
};

bool OnOffer(const Pickable* p) {
    if (!p->IsSet || p->IsCollected || !p->_pickablePlace || !p->_collider || !p->_collider->enabled) return false;
    auto* candidate = dynamic_cast<const PickableConformity*>(p);
    return !candidate || candidate->RightOne;
}

}  // namespace

TEST_P(DragGame, PiecesRestAwayFromTheirPlacesAndCarryingThemHomeWins) {
    auto* controller = t.world().FindComponent<MiniGameController>();
    ASSERT_NE(controller, nullptr);

    // A piece counts as resting once it has kept still for a second and a half: the eased moves
    // that bring pieces in creep the last stretch in ever smaller steps.
    constexpr int kStill = 90;
    std::map<const Pickable*, std::pair<engine::Vec3, int>> last;
    int carried = 0;
    for (int frame = 0; frame < 60 * 300 && !controller->isWin(); ++frame) {
        t.Step();
        for (Pickable* p : t.world().FindComponents<Pickable>()) {
            if (!OnOffer(p)) continue;
            const engine::Vec3 now = p->gameObject().Position();
            auto& [where, still] = last[p];
            still = engine::Near(where, now) ? still + 1 : 0;
            where = now;
            if (still < kStill) continue;

            const engine::Vec3 home = p->_pickablePlace->Position();
            EXPECT_TRUE(std::fabs(now.x - home.x) > p->BoundX || std::fabs(now.y - home.y) > p->BoundY)
                << p->gameObject().Path() << " waits inside the box of its own place";
            t.Drag(now.xy(), home.xy());
            EXPECT_TRUE(p->IsCollected) << p->gameObject().Path() << " was carried home and did not stay";
            ++carried;
            break;
        }
    }
    EXPECT_TRUE(controller->isWin()) << "carried " << carried << " pieces home, score " << MiniGameController::Score;
    EXPECT_EQ(carried, controller->WinScore);
    EXPECT_TRUE(t.log.errors.empty()) << t.log.errors.front();
}

// Applique, sizes, matching, birds and fishes.
INSTANTIATE_TEST_SUITE_P(Puzzles, DragGame, ::testing::Values(5, 8, 10, 12));
