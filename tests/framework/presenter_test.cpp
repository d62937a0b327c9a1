// Bringing pieces into play: drawing, growing, sliding in, and the redraw limit.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/MasterAudioMiniController.h"
#include "engine/render.h"
#include "framework/Pickable.h"
#include "framework/PickableController.h"
#include "support/harness.h"

using engine::Vec3;
using testsupport::TestWorld;

namespace {

// Build has to run first in a test: until then presenter is null and pieces is empty, so Run and
// ScaleOf have nothing to work on.
struct Presenter : ::testing::Test {
    TestWorld t;
    PickableController* presenter = nullptr;
    std::vector<Pickable*> pieces;

    // The scale is set before Pickable is added because a piece records its resting scale when it
    // is made. _objects is filled before the closing Step, so the controller's first frame already
    // sees the full list.
    void Build(int count, float scale = 0.2f) {
        t.Create("Audio").Add<MasterAudioMiniController>();
        auto& p = t.Create("Presenter");
        presenter = &p.Add<PickableController>();
        for (int i = 0; i < count; ++i) {
            auto& o = t.Create("Piece" + std::to_string(i));
            o.localScale = {scale, scale, 1};
            o.Add<engine::SpriteRenderer>();
            pieces.push_back(&o.Add<Pickable>());
        }
        presenter->_objects = pieces;
        t.Step();
    }
    void Run(engine::Routine r) { presenter->StartRoutine(std::move(r)); }
    Vec3 ScaleOf(int i) const { return pieces[i]->gameObject().localScale; }
    // The list is held in one local so that begin and end belong to the same vector. Only exact
    // name matches count.
    int Played(const std::string& sound) const {
        auto all = t.mixer.Played();
        return static_cast<int>(std::count(all.begin(), all.end(), sound));
    }
    // Counts the integer requests logged by the random script, so a test calls UseScript before
    // relying on it.
    int Draws() const { return static_cast<int>(t.random.script.intCalls.size()); }
};

}  // namespace

TEST_F(Presenter, DrawnPieceGrowsExactlyToItsTarget) {
    struct Case {
        bool rndScale;
        float expected;
    };
    // Each case gets its own world instead of the fixture's, so no counter, sound or scale carries
    // over. With _rndScale off the piece grows to the 0.75 passed in; with it on, to its recorded
    // 0.4.
    for (Case c : {Case{false, 0.75f}, Case{true, 0.4f}}) {
        SCOPED_TRACE(c.rndScale);
        TestWorld w;
        w.Create("Audio").Add<MasterAudioMiniController>();
        auto& p = w.Create("Presenter").Add<PickableController>();
        std::vector<Pickable*> list;
        for (int i = 0; i < 2; ++i) {
            auto& o = w.Create("Piece");
            o.localScale = {0.4f, 0.4f, 1};  // the resting scale a piece records when it is made
            list.push_back(&o.Add<Pickable>());
        }
        p._objects = list;
        p._rndScale = c.rndScale;
        w.Step();
        // Shrunk only after the resting scale was recorded, so ending at 0.4 shows that the
        // recorded value is used and not the current 0.1.
        list[1]->gameObject().localScale = {0.1f, 0.1f, 1};
        w.random.UseScript();
        w.random.script.ints = {1};

        p.StartRoutine(p.SetObject(0.5f, 0.75f));
        // The delay is 0.5 s: at 0.45 s nothing is set, at 0.55 s the piece is, and by 2.15 s the
        // growth has finished.
        w.StepSeconds(0.45f);
        EXPECT_FALSE(list[1]->IsSet);
        w.StepSeconds(0.1f);
        EXPECT_TRUE(list[1]->IsSet);
        EXPECT_EQ(p.rnd(), 1);
        w.StepSeconds(1.6f);
        EXPECT_EQ(list[1]->gameObject().localScale, (Vec3{c.expected, c.expected, 1}));
        EXPECT_EQ(list[0]->gameObject().localScale, (Vec3{0.4f, 0.4f, 1}));
        EXPECT_FALSE(list[0]->IsSet);
        EXPECT_EQ(w.mixer.Played(), (std::vector<std::string>{"bubbleeffectcreate"}));
    }
}

TEST_F(Presenter, AllPlacedRedrawsUntilTheLimitThenStaysSilent) {
    Build(3);
    EXPECT_EQ(presenter->MaxPatchNum, 3);
    for (auto* p : pieces) p->IsCollected = true;
    // No values are queued; the script is there to log the draws. With every piece collected,
    // whichever is drawn leads to another draw.
    t.random.UseScript();

    Run(presenter->SetObject(0, 1));
    // One draw a frame gives 256 after 256 frames. Of the next 50 frames only one adds a draw, so
    // the count stops at 257.
    t.Step(256);
    EXPECT_EQ(presenter->counter(), 256);
    t.Step(50);
    EXPECT_EQ(presenter->counter(), 257);
    EXPECT_EQ(Draws(), 257);

    // Past the limit the presenter neither draws nor shows, even with a free piece.
    pieces[0]->IsCollected = false;
    Run(presenter->SetObject(0.5f, 1));
    // The four-argument form names piece 0, which is free again, so only the spent counter can
    // hold it back.
    Run(presenter->SetObject(0, 1, 0, 2));
    t.StepSeconds(3);
    EXPECT_EQ(Draws(), 257);
    EXPECT_FALSE(pieces[0]->IsSet);
    EXPECT_EQ(ScaleOf(0), (Vec3{0.2f, 0.2f, 1}));
    EXPECT_EQ(Played("bubbleeffectcreate"), 0);
}

TEST_F(Presenter, GrowPicksThePieceByNumberAndWrapsPastTheEnd) {
    struct Case {
        int num;
        int grown;  // -1: none
    };
    Build(2);
    // With two pieces, number 1 is the second piece, 2 matches none, and 3 wraps round to the
    // first.
    for (Case c : {Case{1, 1}, Case{2, -1}, Case{3, 0}}) {
        SCOPED_TRACE(c.num);
        // The cases share the same pieces, so scale and IsSet are put back before each one.
        for (auto* p : pieces) {
            p->gameObject().localScale = {0.2f, 0.2f, 1};
            p->IsSet = false;
        }
        t.mixer.Clear();
        Run(presenter->ShowPickable(1.5f, c.num));
        t.StepSeconds(2);
        for (int i = 0; i < 2; ++i) {
            float s = i == c.grown ? 1.5f : 0.2f;
            EXPECT_EQ(ScaleOf(i), (Vec3{s, s, 1})) << i;
            EXPECT_EQ(pieces[i]->IsSet, i == c.grown) << i;
        }
        // The sound plays once even for number 2, where no piece grows.
        EXPECT_EQ(Played("bubbleeffectcreate"), 1);
    }
}

TEST_F(Presenter, SlideInEndsOnTargetAndOpaque) {
    Build(2);
    auto& o = pieces[1]->gameObject();
    o.localPosition = {-5, -2, 1.5f};
    auto* r = o.Get<engine::SpriteRenderer>();
    // Three different colour values with zero alpha let the final check show that the fade changes
    // alpha alone.
    r->color = {0.3f, 0.6f, 0.9f, 0};

    Run(presenter->ShowPickableFromSides(4, 3, 1));
    // Checked before any step: the sound starts with the routine, ahead of the wait that keeps the
    // piece still at 0.45 s.
    EXPECT_EQ(Played("appearance"), 1);
    t.StepSeconds(0.45f);
    EXPECT_EQ(o.Position(), (Vec3{-5, -2, 1.5f}));
    t.StepSeconds(0.5f);
    EXPECT_GT(r->color.a, 0);
    EXPECT_LT(r->color.a, 1);
    EXPECT_GT(o.Position().x, -5);
    EXPECT_LT(o.Position().x, 4);
    t.StepSeconds(0.7f);
    // By 1.65 s x and y are exactly on target, while z keeps the piece's own 1.5.
    EXPECT_EQ(o.Position(), (Vec3{4, 3, 1.5f}));
    EXPECT_EQ(r->color, (engine::Color{0.3f, 0.6f, 0.9f, 1}));
    EXPECT_TRUE(pieces[1]->IsSet);

    // Asking for the piece one past the last shows nothing.
    Run(presenter->ShowPickableFromSides(0, 0, 2));
    t.StepSeconds(2);
    EXPECT_EQ(pieces[0]->gameObject().Position(), (Vec3{0, 0, 0}));
    EXPECT_FALSE(pieces[0]->IsSet);
}

TEST_F(Presenter, ColumnShowRaisesTheGivenPieceOrRedrawsAPlacedOne) {
    Build(2);
    auto& o = pieces[0]->gameObject();
    o.localPosition = {0.3f, -4, 0.5f};
    t.random.UseScript();
    // The first call draws nothing, so this value stays queued for the second call and selects
    // piece 1.
    t.random.script.ints = {1};

    // Here 2 is the height and 3 the column's x: piece 0 goes from (0.3, -4) to (3, 2) and keeps
    // its z.
    Run(presenter->SetObject(0, 2, 0, 3));
    EXPECT_EQ(Draws(), 0);
    t.StepSeconds(2.2f);
    EXPECT_EQ(o.localPosition, (Vec3{3, 2, 0.5f}));
    EXPECT_TRUE(pieces[0]->IsSet);

    // A placed piece is swapped for a random draw, which grows to the given height as a scale.
    pieces[0]->IsCollected = true;
    Run(presenter->SetObject(0, 0.9f, 0, 3));
    t.StepSeconds(2);
    EXPECT_EQ(Draws(), 1);
    EXPECT_EQ(presenter->counter(), 1);
    EXPECT_EQ(ScaleOf(1), (Vec3{0.9f, 0.9f, 1}));
}
