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
    void PutBackAnimation() override { calls.push_back("PutBack"); }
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

// A finger takes only the frontmost piece under it: the higher sorting order, then the nearer
// depth, then the piece made last. The pieces behind stay where they are.
TEST_F(Drag, AFingerTakesOnlyTheFrontmostPieceUnderIt) {
    struct Case {
        const char* name;
        int orderA, orderB;
        float zA, zB;
        bool aInFront;
    };
    const Case cases[] = {
        {"higher sorting order", 6, 5, 3, 0, true},
        {"nearer depth", 5, 5, 1, 0, false},
        {"made last", 5, 5, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestWorld w;
        std::vector<SpyPiece*> pieces;
        for (auto [order, z] : {std::pair{c.orderA, c.zA}, std::pair{c.orderB, c.zB}}) {
            auto& place = w.Create("Place");
            place.localPosition = {3, 0, 0};
            auto& o = w.Create("Piece");
            o.localPosition = {0, 0, z};
            o.Add<engine::SpriteRenderer>().sortingOrder = order;
            o.Add<engine::BoxCollider>().size = {2, 2};
            auto& p = o.Add<SpyPiece>();
            p.BoundX = p.BoundY = 0.5f;
            p._pickablePlace = &place;
            pieces.push_back(&p);
        }
        w.Step();
        SpyPiece& front = c.aInFront ? *pieces[0] : *pieces[1];
        SpyPiece& back = c.aInFront ? *pieces[1] : *pieces[0];
        w.Drag({0.2f, 0}, {3.2f, 0}, 3);
        EXPECT_TRUE(front.IsCollected);
        EXPECT_TRUE(back.calls.empty());
        EXPECT_EQ(back.gameObject().Position().xy(), (Vec2{0, 0}));
        MiniGameController::Score = 0;
    }
}

// Two hands on the table: each finger carries its own piece, each piece follows only its finger,
// and both drops count.
TEST_F(Drag, TwoFingersCarryTwoPiecesAtOnce) {
    auto& a = Piece({-2, 0, 0}, {-2, 3, 0});
    auto& b = Piece({2, 0, 0}, {2, -3, 0});
    t.Step();
    t.TouchBegin({-2, 0}, 0);
    t.TouchBegin({2, 0}, 1);
    for (int i = 1; i <= 3; ++i) {
        t.TouchMove({-2, static_cast<float>(i)}, 0);
        t.TouchMove({2, -static_cast<float>(i)}, 1);
    }
    EXPECT_EQ(a.finger(), 0);
    EXPECT_EQ(b.finger(), 1);
    EXPECT_NEAR(a.gameObject().Position().y, 3, 1e-4);
    EXPECT_NEAR(b.gameObject().Position().y, -3, 1e-4);
    t.TouchEnd(1);
    t.TouchEnd(0);
    EXPECT_TRUE(a.IsCollected);
    EXPECT_TRUE(b.IsCollected);
    EXPECT_EQ(MiniGameController::Score, 2);
}

// A finger lifted and another pressed with the same id within one frame (a host that reuses
// ids): the first piece is dropped and the second picked up, in either order of the pieces.
TEST_F(Drag, AnIdLiftedAndPressedAgainInOneFrameDropsAndPicksUp) {
    for (bool firstMadeFirst : {true, false}) {
        SCOPED_TRACE(firstMadeFirst);
        TestWorld w;
        MiniGameController::Score = 0;
        std::vector<SpyPiece*> pieces;
        for (float x : {-2.0f, 2.0f}) {
            const float at = firstMadeFirst ? x : -x;
            auto& place = w.Create("Place");
            place.localPosition = {at, 3, 0};
            auto& o = w.Create("Piece");
            o.localPosition = {at, 0, 0};
            o.Add<engine::BoxCollider>().size = {1, 1};
            auto& p = o.Add<SpyPiece>();
            p.BoundX = p.BoundY = 0.5f;
            p._pickablePlace = &place;
            pieces.push_back(&p);
        }
        w.Step();
        SpyPiece& first = firstMadeFirst ? *pieces[0] : *pieces[1];   // at x -2
        SpyPiece& second = firstMadeFirst ? *pieces[1] : *pieces[0];  // at x 2
        w.TouchBegin({-2, 0});
        w.TouchMove({-2, 3});
        w.world().input().PointerUp(0, w.ToScreen({-2, 3}));
        w.world().input().PointerDown(0, w.ToScreen({2, 0}));
        w.Step();
        EXPECT_TRUE(first.IsCollected);
        EXPECT_TRUE(second.dragging());
        EXPECT_EQ(second.finger(), 0);
    }
    MiniGameController::Score = 0;
}

// A palm resting on the screen, on a piece or beside it, blocks no other finger.
TEST_F(Drag, ARestingFingerBlocksNoOtherFinger) {
    for (bool restOnPiece : {false, true}) {
        SCOPED_TRACE(restOnPiece ? "resting on a piece" : "resting beside the pieces");
        TestWorld w;
        MiniGameController::Score = 0;
        std::vector<SpyPiece*> pieces;
        for (float x : {-2.0f, 2.0f}) {
            auto& place = w.Create("Place");
            place.localPosition = {x, 3, 0};
            auto& o = w.Create("Piece");
            o.localPosition = {x, 0, 0};
            o.Add<engine::BoxCollider>().size = {1, 1};
            auto& p = o.Add<SpyPiece>();
            p.BoundX = p.BoundY = 0.5f;
            p._pickablePlace = &place;
            pieces.push_back(&p);
        }
        w.Step();
        SpyPiece& rested = *pieces[0];
        SpyPiece& dragged = *pieces[1];
        w.TouchBegin(restOnPiece ? Vec2{-2, 0} : Vec2{0, -3}, 5);
        EXPECT_EQ(rested.dragging(), restOnPiece);

        // The second finger drags the other piece home while the palm stays.
        w.Drag({2, 0}, {2, 3}, 3);
        EXPECT_TRUE(dragged.IsCollected);
        // A finger landing on the piece the palm holds does not take it from the palm; beside
        // the palm, that piece is free for any finger.
        w.Drag({-2, 0}, {-2, 3}, 3);
        EXPECT_EQ(rested.IsCollected, !restOnPiece);
        if (restOnPiece) {
            EXPECT_EQ(rested.gameObject().Position().xy(), (Vec2{-2, 0}));
        }
        EXPECT_EQ(MiniGameController::Score, restOnPiece ? 1 : 2);
    }
    MiniGameController::Score = 0;
}

// A touch the system cancels, or one that vanishes (focus lost, or its finger id pressed again
// without an up), sends the piece back to where it was picked up; it is then far from its place
// and puts back what its touch changed, but neither a drop nor a miss is played.
TEST_F(Drag, CancelledOrLostTouchSendsThePieceBack) {
    enum How { Cancelled, AllLost, PressedAgain };
    for (How how : {Cancelled, AllLost, PressedAgain}) {
        SCOPED_TRACE(how);
        TestWorld w;
        MiniGameController::Score = 0;
        auto& place = w.Create("Place");
        place.localPosition = {4, 0, 0};
        auto& o = w.Create("Piece");
        o.localPosition = {0, 0, 1};
        o.Add<engine::SpriteRenderer>().sortingOrder = 5;
        o.Add<engine::BoxCollider>().size = {1, 1};
        auto& p = o.Add<SpyPiece>();
        p.BoundX = p.BoundY = 0.5f;
        p._pickablePlace = &place;
        w.Step();

        w.TouchBegin({0, 0});
        w.TouchMove({3.9f, 0});
        p.calls.clear();
        if (how == Cancelled) w.TouchCancel();
        if (how == AllLost) w.LoseTouches();
        if (how == PressedAgain) w.TouchBegin({-3, -3});
        w.Step(3);
        EXPECT_EQ(p.calls, (std::vector<std::string>{"Far", "PutBack"}));
        EXPECT_FALSE(p.dragging());
        EXPECT_EQ(o.Position(), (Vec3{0, 0, 1}));
        EXPECT_EQ(p.renderer()->sortingOrder, 5);
        EXPECT_EQ(MiniGameController::Score, 0);
        if (how == PressedAgain) w.TouchEnd();

        // It can be picked up again from there.
        p.calls.clear();
        w.Drag({0, 0}, {4, 0}, 2);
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
