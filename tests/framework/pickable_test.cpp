// Dragging a piece to its place: the drop decision, the hooks around it, the score and the hints.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animator.h"
#include "engine/render.h"
#include "framework/GameTutor.h"
#include "framework/MiniGameController.h"
#include "framework/Pickable.h"
#include "support/harness.h"

using engine::Vec2;
using engine::Vec3;
using testsupport::TestWorld;

namespace {

// Records every hook with what the piece looked like at that moment.
class SpyPiece : public Pickable {
public:
    std::vector<std::string> calls;
    bool collectedAtEnd = true, winAtNextStep = false, colliderOnAtNextStep = true;
    int scoreAtEnd = -1, scoreAtNextStep = -1;

    void PlayPickSound() override { calls.push_back("PlayPickSound"); }
    void NextStep() override {
        calls.push_back("NextStep");
        scoreAtNextStep = MiniGameController::Score;
        colliderOnAtNextStep = _collider->enabled;
        winAtNextStep = _controller && _controller->isWin();
    }
    void NearPlaceAnimation() override { calls.push_back("Near"); }
    void FarPlaceAnimation() override { calls.push_back("Far"); }
    void TouchAnimation() override { calls.push_back("Touch"); }
    void EndTouchAnimation() override {
        calls.push_back("End");
        collectedAtEnd = IsCollected;
        scoreAtEnd = MiniGameController::Score;
    }
    void EndTouchAnimationMiss() override { calls.push_back("Miss"); }
};

struct Drag : ::testing::Test {
    TestWorld t;
    MiniGameController* controller = nullptr;

    Drag() {
        MiniGameController::Score = 0;
        Pickable::_t = 15;
        Pickable::_needTutor = false;
        auto& c = t.Create("Controller");
        controller = &c.Add<MiniGameController>();
        controller->WinScore = 10;
        controller->_animWin = &c.Add<engine::Animator>();
    }
    ~Drag() override {
        MiniGameController::Score = 0;
        Pickable::_t = 15;
        Pickable::_needTutor = false;
    }

    // A piece of the given collider size at `at`, whose place stands at `place`.
    SpyPiece& Piece(Vec3 at, Vec3 place, float bound = 0.5f, Vec2 size = {1, 1}, engine::GameObject* parent = nullptr) {
        auto& placeObj = t.Create("Place");
        placeObj.localPosition = place;
        auto& o = t.Create("Piece", parent);
        o.localPosition = at;
        o.Add<engine::SpriteRenderer>().sortingOrder = 5;
        o.Add<engine::BoxCollider>().size = size;
        o.Add<engine::Animator>();
        auto& p = o.Add<SpyPiece>();
        p.BoundX = p.BoundY = bound;
        p._pickablePlace = &placeObj;
        p._controller = controller;
        return p;
    }
    static std::vector<std::string> Triggers(const Pickable& p) {
        return p.gameObject().Get<engine::Animator>()->triggers;
    }
};

using Calls = std::vector<std::string>;

}  // namespace

TEST_F(Drag, DropOnThePlaceSnapsScoresAndLocksThePiece) {
    auto& p = Piece({0, 0, 0}, {3, 0, 2});
    t.Step();
    t.Drag({0, 0}, {3.1f, 0.1f}, 2);

    EXPECT_EQ(p.calls, (Calls{"PlayPickSound", "Touch", "Far", "Touch", "Near", "End", "NextStep"}));
    EXPECT_FALSE(p.collectedAtEnd);
    EXPECT_EQ(p.scoreAtEnd, 0);
    EXPECT_EQ(p.scoreAtNextStep, 1);
    EXPECT_FALSE(p.colliderOnAtNextStep);
    EXPECT_EQ(MiniGameController::Score, 1);
    EXPECT_TRUE(p.IsCollected);
    EXPECT_FALSE(p.dragging());
    // Snapped exactly onto the place, at the place's depth.
    EXPECT_EQ(p.gameObject().Position(), (Vec3{3, 0, 2}));
    EXPECT_EQ(p.renderer()->sortingOrder, 20);
    EXPECT_EQ(Triggers(p), (Calls{"TruePos"}));
    EXPECT_FALSE(Pickable::_needTutor);
    EXPECT_FLOAT_EQ(Pickable::_t, 8);
    EXPECT_EQ(t.store->GetInt("FirstPlay", 0), 1);

    // A placed piece cannot be taken again.
    p.calls.clear();
    t.Drag({3, 0}, {0, 0}, 2);
    EXPECT_TRUE(p.calls.empty());
    EXPECT_EQ(p.gameObject().Position(), (Vec3{3, 0, 2}));
    EXPECT_EQ(MiniGameController::Score, 1);
}

// The piece is held still at an exact position and then released there: the box test is
// inclusive on both axes and is made where the piece stands when the finger lifts.
TEST_F(Drag, ReleaseDecidesAtThePiecesCurrentPosition) {
    struct Case {
        const char* name;
        bool move;
        Vec3 heldAt;
        bool correct;
    };
    const Case cases[] = {
        {"exactly on both bounds", true, {3, 2, 0}, true},
        {"exactly on both lower bounds", true, {-1, 0, 0}, true},
        {"just past x", true, {3.01f, 2, 0}, false},
        {"just past y", true, {3, 2.01f, 0}, false},
        {"never moved, inside", false, {0, 0, 0}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestWorld w;
        MiniGameController::Score = 0;
        auto& place = w.Create("Place");
        place.localPosition = {1, 1, 0};
        auto& o = w.Create("Piece");
        o.Add<engine::BoxCollider>().size = {1, 1};
        auto& p = o.Add<SpyPiece>();
        p.BoundX = 2;
        p.BoundY = 1;
        p._pickablePlace = &place;
        w.Step();

        w.TouchBegin({0, 0});
        if (c.move) w.TouchMove({0.2f, 0.2f});
        o.SetPosition(c.heldAt);
        p.calls.clear();
        w.Step(5);  // held without moving: no hook
        EXPECT_TRUE(p.calls.empty());
        EXPECT_EQ(o.Position(), c.heldAt);
        w.TouchEnd();
        EXPECT_EQ(p.calls, c.correct ? (Calls{"End", "NextStep"}) : (Calls{"Miss"}));
        EXPECT_EQ(p.IsCollected, c.correct);
        EXPECT_EQ(MiniGameController::Score, c.correct ? 1 : 0);
    }
    MiniGameController::Score = 0;
}

TEST_F(Drag, OffCentreGrabKeepsItsOffsetToTheFinger) {
    auto& p = Piece({0, 0, 1}, {5, 5, 0}, 0.5f, {2, 2});
    t.Step();
    const Vec2 grab{0.5f, -0.4f};
    t.TouchBegin(grab);
    EXPECT_TRUE(p.dragging());
    for (Vec2 finger : {Vec2{0.6f, -0.4f}, Vec2{1.5f, 0.6f}, Vec2{-2, 3}}) {
        t.TouchMove(finger);
        Vec3 at = p.gameObject().Position();
        EXPECT_NEAR(at.x, finger.x - grab.x, 1e-4);
        EXPECT_NEAR(at.y, finger.y - grab.y, 1e-4);
        EXPECT_FLOAT_EQ(at.z, 1);
        EXPECT_EQ(p.renderer()->sortingOrder, 27);
    }
}

TEST_F(Drag, OverlappingPiecesAreDraggedTogetherAndDecideApart) {
    auto& a = Piece({0, 0, 0}, {2, 0, 0}, 0.5f, {2, 2});
    auto& b = Piece({0.3f, 0, 0}, {-5, 0, 0}, 0.5f, {2, 2});
    auto& c = Piece({0.6f, 0, 0}, {2.6f, 0, 0}, 0.5f, {2, 2});
    t.Step();
    t.Drag({0.2f, 0}, {2.2f, 0}, 3);

    EXPECT_TRUE(a.IsCollected);
    EXPECT_TRUE(c.IsCollected);
    EXPECT_EQ(MiniGameController::Score, 2);
    // b missed: back where its drag began.
    EXPECT_FALSE(b.IsCollected);
    EXPECT_EQ(b.calls.back(), "Miss");
    EXPECT_EQ(b.gameObject().Position(), (Vec3{0.3f, 0, 0}));
}

TEST_F(Drag, CancelledOrLostTouchLeavesThePieceWhereItIs) {
    for (bool lost : {false, true}) {
        SCOPED_TRACE(lost ? "lost" : "cancelled");
        TestWorld w;
        auto& place = w.Create("Place");
        place.localPosition = {4, 0, 0};
        auto& o = w.Create("Piece");
        o.Add<engine::BoxCollider>().size = {1, 1};
        auto& p = o.Add<SpyPiece>();
        p.BoundX = p.BoundY = 0.5f;
        p._pickablePlace = &place;
        w.Step();

        w.TouchBegin({0, 0});
        w.TouchMove({1, 1});
        p.calls.clear();
        if (lost)
            w.LoseTouches();
        else
            w.TouchCancel();
        w.Step(3);
        EXPECT_TRUE(p.calls.empty());
        EXPECT_FALSE(p.dragging());
        EXPECT_NEAR(o.Position().x, 1, 1e-4);
        EXPECT_NEAR(o.Position().y, 1, 1e-4);

        // It can be picked up again where it was left.
        w.Drag({1, 1}, {4, 0}, 2);
        EXPECT_EQ(p.calls.front(), "PlayPickSound");
        EXPECT_TRUE(p.IsCollected);
    }
    MiniGameController::Score = 0;
}

TEST_F(Drag, MissJumpsBackToTheStartWithLocalDepthZero) {
    auto& parent = t.Create("Shelf");
    parent.localPosition = {1, 1, 0};
    auto& p = Piece({0, 0, 5}, {4, 4, 0}, 0.5f, {1, 1}, &parent);
    t.Step();
    Pickable::_needTutor = false;
    t.Drag({1, 1}, {-3, -2}, 3);

    EXPECT_EQ(p.calls.back(), "Miss");
    EXPECT_EQ(p.gameObject().localPosition, (Vec3{0, 0, 0}));
    EXPECT_EQ(p.renderer()->sortingOrder, 21);
    EXPECT_EQ(Triggers(p), (Calls{"FalsePos"}));
    EXPECT_TRUE(Pickable::_needTutor);
    EXPECT_FALSE(p.IsCollected);
    EXPECT_EQ(MiniGameController::Score, 0);
}

TEST_F(Drag, TheWinningDropCallsNextStepAfterTheWinBegan) {
    controller->WinScore = 1;
    auto& p = Piece({0, 0, 0}, {2, 0, 0});
    t.Step();
    t.Drag({0, 0}, {2, 0}, 2);
    EXPECT_TRUE(p.winAtNextStep);
    EXPECT_EQ(controller->_animWin->triggers, (Calls{"Show"}));
}

TEST_F(Drag, PieceWithoutAnimatorOrRendererStillDrags) {
    auto& place = t.Create("Place");
    place.localPosition = {2, 0, 0};
    auto& o = t.Create("Bare");
    o.Add<engine::BoxCollider>();
    auto& p = o.Add<SpyPiece>();
    p.BoundX = p.BoundY = 0.5f;
    p._pickablePlace = &place;
    t.Step();
    t.Drag({0, 0}, {-2, 0}, 2);
    t.Drag({0, 0}, {2, 0}, 2);
    EXPECT_TRUE(p.IsCollected);
}

// ---- hints

namespace {

struct Hints : Drag {
    GameTutor* tutor = nullptr;
    engine::GameObject* finger = nullptr;
    const Vec3 unset{99, 99, 0};

    Hints() {
        auto& f = t.Create("Finger");
        f.Add<engine::SpriteRenderer>().color.a = 0;
        finger = &f;
        auto& o = t.Create("Tutor");
        tutor = &o.Add<GameTutor>();
        tutor->_finger = &f;
        tutor->_moveSpeed = 1;
        tutor->StartPos = unset;
    }
    SpyPiece& HintedPiece(bool isSet) {
        auto& p = Piece({1, 2, 0}, {-3, -1, 0});
        p._tutor = tutor;
        p.IsSet = isSet;
        return p;
    }
};

}  // namespace

TEST_F(Hints, PresentedPieceShowsTheHandEveryFiveSeconds) {
    auto& p = HintedPiece(true);
    t.Step();
    t.StepSeconds(4.9f);
    EXPECT_EQ(tutor->StartPos, unset);
    t.StepSeconds(0.2f);
    EXPECT_EQ(tutor->StartPos, (Vec3{1, 2, 0}));
    EXPECT_EQ(tutor->EndPos, (Vec3{-3, -1, 0}));
    EXPECT_GT(tutor->renderer()->color.a, 0);

    // The next show starts from wherever the piece stands then.
    p.gameObject().SetPosition({0, 1, 0});
    t.StepSeconds(4.7f);
    EXPECT_EQ(tutor->StartPos, (Vec3{1, 2, 0}));
    t.StepSeconds(0.2f);
    EXPECT_EQ(tutor->StartPos, (Vec3{0, 1, 0}));
}

TEST_F(Hints, NoHandForUnpresentedPlacedOrQuietPieces) {
    enum Why { Unpresented, Placed, Quiet };
    for (Why why : {Unpresented, Placed, Quiet}) {
        SCOPED_TRACE(why);
        auto& p = HintedPiece(why != Unpresented);
        t.Step();
        if (why == Placed) p.IsCollected = true;
        if (why == Quiet) Pickable::_needTutor = false;
        t.StepSeconds(11);
        EXPECT_EQ(tutor->StartPos, unset);
        t.world().Destroy(p.gameObject());
        t.Step();
        Pickable::_needTutor = false;
    }
}

// After a correct move the shared countdown restarts at 8 and hints come back once it falls below
// -30; every piece whose frame step runs takes one physics step off it per frame.
TEST_F(Hints, QuietSpellShortensWithMorePieces) {
    for (int n : {1, 4}) {
        SCOPED_TRACE(n);
        TestWorld w;
        for (int i = 0; i < n; ++i) w.Create("Piece").Add<SpyPiece>();
        w.Step();
        Pickable::_needTutor = false;
        Pickable::_t = 8;
        int frames = 0;
        while (!Pickable::_needTutor && frames < 5000) {
            w.Step();
            ++frames;
        }
        // 38 / (n x 0.02) frames: about 31.7 s at 60 frames a second for one piece, 7.9 s for four.
        EXPECT_NEAR(frames, 1900 / n, 2);
    }
}
