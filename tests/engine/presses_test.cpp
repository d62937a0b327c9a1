// Presses with a whole hand on the screen: every finger presses on its own, each press ends on the
// collider where it began, and a resting finger blocks no other.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input.h"
#include "engine/render.h"
#include "engine/widgets.h"
#include "support/harness.h"

using namespace engine;
using testsupport::TestWorld;

namespace {

// Writes down the presses its object gets.
struct PressLog : Component {
    std::vector<std::string>* out = nullptr;
    void OnPressBegin() override { out->push_back(gameObject().name + ":begin"); }
    void OnPressEnd(bool over) override { out->push_back(gameObject().name + (over ? ":end over" : ":end off")); }
};

struct Hand : ::testing::Test {
    TestWorld t;
    std::vector<std::string> presses;
    int clicksA = 0, clicksB = 0;

    // Two buttons side by side: A at x -3, B at x 3.
    Hand() {
        Button("A", -3, &clicksA);
        Button("B", 3, &clicksB);
        t.Step();
    }
    void Button(const char* name, float x, int* clicks) {
        auto& o = t.Create(name);
        o.localPosition = {x, 0, 0};
        o.Add<SpriteRenderer>();
        o.Add<BoxCollider>().size = {2, 2};
        o.Add<engine::Button>().AddListener({nullptr, "count", [clicks] { ++*clicks; }});
        o.Add<PressLog>().out = &presses;
    }
};

using Lines = std::vector<std::string>;

}  // namespace

TEST_F(Hand, ARestingFingerBlocksNoOtherFinger) {
    // The palm rests on A, then beside both buttons; taps with other fingers still click.
    t.TouchBegin({-3, 0}, 0);
    t.TouchBegin({3, 0}, 1);
    t.TouchEnd(1);
    EXPECT_EQ(clicksB, 1);
    t.TouchMove({0, 5}, 0);
    t.TouchBegin({3, 0}, 2);
    t.TouchEnd(2);
    EXPECT_EQ(clicksB, 2);
    // The palm's own press is still A's: lifted away from A it clicks nothing.
    t.TouchEnd(0);
    EXPECT_EQ(clicksA, 0);
    EXPECT_EQ(presses, (Lines{"A:begin", "B:begin", "B:end over", "B:begin", "B:end over", "A:end off"}));
}

// Each press ends on the collider where it began, however the finger leaves: lifted on it, lifted
// on the other button, cancelled by the system, or lost with every other touch.
TEST_F(Hand, EachPressEndsWhereItBegan) {
    enum How { LiftedOnIt, LiftedOnTheOther, Cancelled, Lost };
    struct Case {
        How how;
        Lines presses;
        int clicksA;
    };
    const Case cases[] = {
        {LiftedOnIt, {"A:begin", "B:begin", "A:end over", "B:end over"}, 1},
        {LiftedOnTheOther, {"A:begin", "B:begin", "A:end off", "B:end over"}, 0},
        {Cancelled, {"A:begin", "B:begin", "A:end off", "B:end over"}, 0},
        {Lost, {"A:begin", "B:begin", "A:end off", "B:end off"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.how));
        presses.clear();
        clicksA = clicksB = 0;
        t.TouchBegin({-3, 0}, 0);
        t.TouchBegin({3, 0}, 1);
        switch (c.how) {
            case LiftedOnIt: t.TouchEnd(0); break;
            case LiftedOnTheOther:
                t.TouchMove({3, 0.5f}, 0);
                t.TouchEnd(0);
                break;
            case Cancelled: t.TouchCancel(0); break;
            case Lost: t.LoseTouches(); break;
        }
        if (c.how != Lost) t.TouchEnd(1);
        t.Step();
        EXPECT_EQ(presses, c.presses);
        EXPECT_EQ(clicksA, c.clicksA);
        EXPECT_EQ(clicksB, c.how == Lost ? 0 : 1);
    }
}

// Two fingers on one button click it once, when the first of them lifts over it.
TEST_F(Hand, TwoFingersOnOneButtonClickOnce) {
    t.TouchBegin({-3, 0}, 0);
    t.TouchBegin({-2.5f, 0}, 1);
    t.TouchEnd(1);
    t.TouchEnd(0);
    EXPECT_EQ(clicksA, 1);
    EXPECT_EQ(presses, (Lines{"A:begin", "A:begin", "A:end over", "A:end over"}));
}
