// The jigsaw, built by its real builder: every turnable piece stands in the cell its picture was
// cut from, for all five animals, so that upright pieces and the centre make the whole picture
// exactly where the whole picture then shows.
#include <gtest/gtest.h>

#include <cmath>

#include "content/content.h"
#include "engine/render.h"
#include "framework/MiniGameController.h"
#include "games/puzzles/Puzzle.h"
#include "support/harness.h"
#include "real_scene.h"

TEST(KitchenBath, EveryPieceStandsInTheCellItsPictureWasCutFrom) {
    testsupport::TestWorld t{false};
    LoadRealScene(t, 7);

    auto* puzzle = t.world().FindComponent<Puzzle>();
    ASSERT_NE(puzzle, nullptr);
    ASSERT_EQ(puzzle->_pieces.size(), 8u);
    ASSERT_EQ(puzzle->_solidPrefabs.size(), 5u);

    // A whole picture is 789 pixels square and shows 12 units wide.
    constexpr float kSide = 789, kShown = 12;
    const engine::Vec3 middle = puzzle->gameObject().Position();
    auto expectInCell = [&](const engine::GameObject& piece, const engine::Sprite* s, const char* set) {
        ASSERT_NE(s, nullptr) << set;
        // The point of the picture the piece turns about, and where it stands.
        const float x = ((s->x + s->pivot.x * s->width) / kSide - 0.5f) * kShown;
        const float y = (0.5f - (s->y + (1 - s->pivot.y) * s->height) / kSide) * kShown;
        const engine::Vec3 at = piece.Position() - middle;
        EXPECT_NEAR(at.x, x, 0.05f) << set << " " << s->name << " on " << piece.name;
        EXPECT_NEAR(at.y, y, 0.05f) << set << " " << s->name << " on " << piece.name;
        // Upright, a piece covers its cell of 4 units and reaches a little past it into its
        // neighbours, so no gap can show between them.
        for (float side : {s->WorldWidth(), s->WorldHeight()}) {
            EXPECT_GT(side * piece.localScale.x, 4.01f) << s->name << ": upright pieces overlap";
            EXPECT_LT(side * piece.localScale.x, 4.2f) << s->name;
        }
    };
    const std::pair<const char*, const Puzzle::SpriteSet*> sets[] = {
        {"cat", &puzzle->_catSprites},       {"coon", &puzzle->_coonSprites}, {"hare", &puzzle->_hareSprites},
        {"squirrel", &puzzle->_squirrelSprites}, {"cat2", &puzzle->_cat2Sprites}};
    for (auto [name, set] : sets) {
        ASSERT_EQ(set->size(), 9u) << name;
        for (size_t i = 0; i < 8; ++i) expectInCell(*puzzle->_pieces[i], (*set)[i], name);
        expectInCell(*puzzle->_cantralPiece, (*set)[8], name);
    }

    // The whole pictures stand on the middle, in the order the puzzle plays them by index.
    const char* const byIndex[5] = {"jig_cat_whole", "jig_coon_whole", "jig_cat2_whole", "jig_squirrel_whole",
                                    "jig_hare_whole"};
    for (size_t i = 0; i < 5; ++i) {
        engine::GameObject& whole = t.world().Instantiate(puzzle->_solidPrefabs[i]);
        EXPECT_NEAR((whole.Position() - middle).Length(), 0, 1e-4f);
        auto* r = whole.Get<engine::SpriteRenderer>();
        ASSERT_TRUE(r && r->sprite);
        EXPECT_EQ(r->sprite->name, byIndex[i]);
        EXPECT_NEAR(r->sprite->WorldWidth(), kShown, 0.01f);
        t.world().Destroy(whole);
    }
}
