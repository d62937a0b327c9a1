// The tutorial hand: fade in on the piece, glide to the place, rest, fade out.
#include <gtest/gtest.h>

#include "engine/render.h"
#include "framework/GameTutor.h"
#include "support/harness.h"

using engine::Vec3;
using testsupport::TestWorld;

namespace {

// Shared scene for the tutorial tests. Build wires a transparent finger sprite into a GameTutor
// and sets the two ends; a test then calls ShowTutor, advances the clock and reads the finger's
// position and alpha.
struct Hand : ::testing::Test {
    TestWorld t;
    GameTutor* tutor = nullptr;
    engine::GameObject* finger = nullptr;
    engine::SpriteRenderer* picture = nullptr;

    void Build(float speed, Vec3 from, Vec3 to) {
        finger = &t.Create("Finger");
        // Starts away from both ends and at depth 3, so a test can tell the hand was moved onto
        // the piece and kept its own z instead of taking the 9 of the ends.
        finger->localPosition = {7, 7, 3};
        picture = &finger->Add<engine::SpriteRenderer>();
        picture->color.a = 0;
        tutor = &t.Create("Tutor").Add<GameTutor>();
        tutor->_finger = finger;
        tutor->_moveSpeed = speed;
        // One frame passes before the ends are set, so nothing the tutor does in its first frame
        // can overwrite them.
        t.Step();
        tutor->StartPos = from;
        tutor->EndPos = to;
    }
};

}  // namespace

TEST_F(Hand, FadesInOnThePieceThenGlidesRestsAndFadesOut) {
    Build(1, {-2, 0, 9}, {2, 1, 9});
    tutor->ShowTutor(true);
    t.StepSeconds(0.5f);
    EXPECT_NEAR(picture->color.a, 0.5f, 0.03f);
    EXPECT_EQ(finger->Position(), (Vec3{-2, 0, 3})) << "the hand shows up on the piece";
    // 1.5 seconds in: one second of fading, then half of a one-second glide from x -2 to 2, which
    // gives x 0.
    t.StepSeconds(1.0f);
    EXPECT_EQ(picture->color.a, 1);
    EXPECT_NEAR(finger->Position().x, 0, 0.1f) << "half-way along the glide";
    EXPECT_FLOAT_EQ(finger->Position().z, 3);  // the hand keeps its own depth
    t.StepSeconds(0.6f);
    EXPECT_EQ(finger->Position(), (Vec3{2, 1, 3}));
    // 2.7 seconds in: the fade out began at 2.25, so alpha is near 0.55.
    t.StepSeconds(0.6f);  // resting, then fading out
    EXPECT_GT(picture->color.a, 0);
    EXPECT_LT(picture->color.a, 0.9f);
    t.StepSeconds(0.6f);
    EXPECT_EQ(picture->color.a, 0);
    EXPECT_EQ(finger->Position(), (Vec3{2, 1, 3}));
}

TEST_F(Hand, ShowLengthFollowsTheGlideSpeed) {
    struct Case {
        const char* name;
        float speed;
        Vec3 to;
        float seconds;
    };
    // Glide and rest together take 1.25 / speed seconds whatever the distance: speed 0.5 gives 1 +
    // 2.5 + 1 = 4.5.
    const Case cases[] = {
        // A second of fading in on the piece, the glide and its rest, a second of fading out.
        {"glide at speed 1", 1, {2, 1, 0}, 3.25f},
        {"tap hint: start equals end", 1, {0, 0, 0}, 3.25f},
        {"slow glide", 0.5f, {2, 1, 0}, 4.5f},
        {"fast glide", 5, {2, 1, 0}, 2.25f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestWorld w;
        auto& f = w.Create("Finger");
        auto& pic = f.Add<engine::SpriteRenderer>();
        pic.color.a = 0;
        auto& tu = w.Create("Tutor").Add<GameTutor>();
        tu._finger = &f;
        tu._moveSpeed = c.speed;
        w.Step();
        tu.StartPos = {0, 0, 0};
        tu.EndPos = c.to;
        tu.ShowTutor(true);
        int frames = 0;
        // The cap of 600 frames, ten seconds, makes a hand that never fades fail instead of
        // hanging the test.
        while (frames < 600) {
            w.Step();
            ++frames;
            // Alpha is also 0 before the fade in gets going, so the first 30 frames cannot end the
            // count.
            if (frames > 30 && pic.color.a == 0) break;
        }
        EXPECT_NEAR(frames, c.seconds * 60, 2);
        EXPECT_NEAR(f.Position().x, c.to.x, 1e-5);
        EXPECT_NEAR(f.Position().y, c.to.y, 1e-5);
    }
}

TEST_F(Hand, MovingTheEndsBendsThePathAtOnce) {
    Build(1, {0, 0, 0}, {4, 0, 0});
    tutor->ShowTutor(true);
    t.StepSeconds(1.5f);
    // Changed half-way along. The position is worked out from the current ends, so x drops from
    // about 2 to 0 in one frame and y lands near 2.
    tutor->EndPos = {0, 4, 0};
    t.Step();
    EXPECT_NEAR(finger->Position().x, 0, 1e-5);
    EXPECT_GT(finger->Position().y, 1.9f);
}

TEST_F(Hand, CurrentTimeComesFromTheDeviceClock) {
    Build(1, {}, {});
    EXPECT_DOUBLE_EQ(tutor->GetCurTime(), t.clock.now);
}
