// The clip library: every clip ends in the pose it promises, from whatever scale the object had,
// and its timed events fire once.
#include <gtest/gtest.h>

#include <cmath>

#include "content/clips.h"
#include "engine/render.h"
#include "support/harness.h"

using namespace content::clips;
using engine::Vec3;

namespace {

// The expected pose after a clip. The defaults are the starting pose, so {} in the table means
// that the clip must leave no trace.
struct Rest {
    bool active = true;
    float scale = 2;  // the object's scale before the clip; factors apply to it
    float alpha = 1;
    // 0 stands for sprite a, which the object starts with, and any other value for b.
    int sprite = 0;
};

// Counts calls of one named operation, as the sound controller would receive them.
struct Counter : engine::Component {
    int calls = 0;
    Counter() { DefineOperation("Laugh01", [this] { ++calls; }); }
};

}  // namespace

TEST(Clips, EachEndsInThePoseItPromises) {
    // Names moved in, not assigned from literals: GCC 12 misreads that under -O2 (-Wrestrict).
    engine::Sprite a, b, c;
    a.name = std::string("a");
    b.name = std::string("b");
    c.name = std::string("c");
    struct Case {
        ClipPtr clip;
        bool startActive;
        Rest end;
    };
    // Hide appears twice: by default it switches the object off and gives its scale back, while
    // with false as last argument the object stays on at scale 0. SwapSprite passes through b and
    // c but has to end on a again.
    std::vector<Case> cases = {
        {Pop("Pop"), true, {}},
        {Bounce("Bounce", 3), true, {}},
        {Wiggle("Wiggle"), true, {}},
        {Nod("Nod"), true, {}},
        {Chew(), true, {}},
        {Spin("Spin", 2), true, {}},
        {Pulse("Pulse"), true, {}},
        {Breathe("Breathe"), true, {}},
        {FadeIn("FadeIn"), true, {true, 2, 1}},
        {FadeOut("FadeOut"), true, {true, 2, 0}},
        {Show(), false, {}},
        {Hide(), true, {false, 2, 1}},
        {Hide("Shrink", 0.3f, false), true, {true, 0, 1}},
        {SwapSprite("Eat", {&a, &b, &c}, 0.2f, 3), true, {}},
        {SwingOpen("Open", &a, &b), true, {true, 2, 1, 1}},
        {SwingClosed("Close", &a, &b), true, {true, 2, 1, 0}},
        {SwitchOn(), false, {}},
        {Twinkle("Twinkle"), true, {}},
        {Cheer("Cheer", 1.5f, 0.7f, 0.3f), true, {}},
    };
    for (auto& k : cases) {
        testsupport::TestWorld t;
        auto& o = t.Create("Thing");
        o.localPosition = {1, 2, 3};
        // Starting at 2 rather than 1 catches a clip that sets a fixed scale instead of
        // multiplying the object's own.
        o.localScale = {2, 2, 1};
        auto& r = o.Add<engine::SpriteRenderer>();
        r.sprite = &a;
        auto& anim = content::AddAnimator(o, {k.clip});
        // Show and SwitchOn start from an inactive object, so their triggers must work while it is
        // switched off.
        o.SetActive(k.startActive);
        t.Step();
        anim.SetTrigger(k.clip->name);
        // The extra 0.2 seconds take the clip past its end, so the resting pose is measured and
        // not the last moments of movement.
        t.StepSeconds(k.clip->length + 0.2f);
        SCOPED_TRACE(k.clip->name);
        EXPECT_EQ(o.activeSelf(), k.end.active);
        EXPECT_TRUE(engine::Near(o.localPosition, {1, 2, 3}));
        EXPECT_NEAR(o.localScale.x, k.end.scale, 1e-4);
        EXPECT_NEAR(o.localScale.y, k.end.scale, 1e-4);
        EXPECT_TRUE(engine::SameOrientation(o.localRotation, engine::Quat::Identity()));
        EXPECT_FLOAT_EQ(r.color.a, k.end.alpha);
        EXPECT_EQ(r.sprite, k.end.sprite == 0 ? &a : &b);
    }
}

TEST(Clips, FlungConfettiFliesOutFadesAndStartsAgainFromItsSpot) {
    testsupport::TestWorld t;
    auto& bit = t.Create("Bit");
    bit.localPosition = {1, 1, 0};
    auto& r = bit.Add<engine::SpriteRenderer>();
    auto& anim = content::AddAnimator(bit, {Looping(Fling("Fly", 4, 2, 1, 1))});
    t.Step();
    anim.SetTrigger("Fly");
    t.StepSeconds(0.5f);
    // Half of the flight of 4 across and 2 up, from (1, 1), is (3, 2).
    EXPECT_NEAR(bit.localPosition.x, 3, 0.1f) << "half-way out";
    EXPECT_NEAR(bit.localPosition.y, 2, 0.1f);
    EXPECT_FLOAT_EQ(r.color.a, 1);
    t.StepSeconds(0.52f);
    // At 1.02 seconds the second round is 0.02 old, so x is about 1 + 4 * 0.02 = 1.08. Starting
    // from where the first round ended would put it near 5.
    EXPECT_NEAR(bit.localPosition.x, 1.1f, 0.15f) << "out again from its own spot, not from where it got to";
    EXPECT_LT(r.color.a, 0.5f);
}

TEST(Clips, EventsFireOnceAndLoopingKeepsGoing) {
    testsupport::TestWorld t;
    auto& o = t.Create("Eater");
    auto& counter = o.Add<Counter>();
    // The event sits at 0.1 seconds of a 0.9 second clip, so the one-second run below covers both
    // the event and the return to "Idle".
    auto eat = With(Chew("Eat", 0.9f), {{0.1f, "Laugh01"}});
    auto& anim = content::AddAnimator(o, {eat, Looping(Wiggle("Idle"))}, "Idle");
    t.Step();
    EXPECT_EQ(anim.currentClip(), "Idle");
    anim.SetTrigger("Eat");
    t.StepSeconds(1.0f);
    EXPECT_EQ(counter.calls, 1);
    EXPECT_EQ(anim.currentClip(), "Idle") << "back to idle after eating";
    // Two more seconds of looping idle show that the event of the finished clip does not fire
    // again.
    t.StepSeconds(2.0f);
    EXPECT_EQ(anim.currentClip(), "Idle");
    EXPECT_EQ(counter.calls, 1);
}

TEST(Clips, OnChildAndCombineAddressTheRightObjects) {
    testsupport::TestWorld t;
    auto& o = t.Create("Door");
    auto& leaf = t.Create("Leaf", &o);
    auto clip = Combine("Open", {OnChild(Spin("s", 0.25f, 1), "Leaf"), FadeOut("f", 0.5f)});
    // The combined clip is as long as its longest part: 1 second for the spin against 0.5 for the
    // fade.
    EXPECT_FLOAT_EQ(clip->length, 1);
    auto& r = o.Add<engine::SpriteRenderer>();
    auto& anim = content::AddAnimator(o, {clip});
    t.Step();
    anim.SetTrigger("Open");
    t.StepSeconds(1.2f);
    // A quarter turn is 90 degrees, and only the leaf may show it. The fade, given without
    // OnChild, acts on the door itself and must still hold at 0 after the longer spin ends.
    EXPECT_NEAR(leaf.localRotation.AngleZ(), 90, 1e-3);
    EXPECT_TRUE(engine::SameOrientation(o.localRotation, engine::Quat::Identity()));
    EXPECT_FLOAT_EQ(r.color.a, 0);
}
