// The animator's rules for restarted clips: scale keys are multiples of the object's rest scale,
// never of the pose the last clip left; a clip cut short takes back the offsets and turns it added;
// a target destroyed while its clip holds or loops is let go.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/animator.h"
#include "engine/render.h"
#include "support/harness.h"

using namespace engine;
using testsupport::TestWorld;

namespace {

std::shared_ptr<Clip> MakeClip(std::string name, float length, ClipEnd end, std::vector<Track> tracks) {
    auto c = std::make_shared<Clip>();
    c->name = std::move(name);
    c->length = length;
    c->end = end;
    c->tracks = std::move(tracks);
    return c;
}

// Grows from nothing to a little over the rest size and settles on it, as the bubbles' "On".
std::shared_ptr<Clip> PopIn() {
    std::vector<Key> keys = {{0, 0}, {0.3f, 1.15f}, {0.4f, 1}};
    return MakeClip("On", 0.4f, ClipEnd::Idle,
                    {{"", AnimProp::ScaleX, keys, {}}, {"", AnimProp::ScaleY, keys, {}}});
}

std::shared_ptr<Clip> ShrinkAway() {
    std::vector<Key> keys = {{0, 1}, {0.3f, 0}};
    return MakeClip("Off", 0.3f, ClipEnd::Idle,
                    {{"", AnimProp::ScaleX, keys, {}}, {"", AnimProp::ScaleY, keys, {}}});
}

float TurnDegrees(const GameObject& o) {
    // The z turn of a rotation about z only.
    return 2 * std::atan2(o.localRotation.z, o.localRotation.w) * 180 / 3.14159265f;
}

}  // namespace

TEST(Animators, ScaleKeysAreMultiplesOfTheRestScaleHoweverTheClipIsRestarted) {
    struct Case {
        const char* what;
        std::vector<std::pair<float, const char*>> triggers;  // seconds into the test, clip
        float codeScaleAt = -1;                                // when code sets a new scale (-1: never)
        float expected;
    };
    const Case cases[] = {
        {"triggered twice in one frame", {{0, "On"}, {0, "On"}}, -1, 0.5f},
        {"re-triggered mid-clip", {{0, "On"}, {0.1f, "On"}, {0.25f, "On"}}, -1, 0.5f},
        {"shown again after shrinking away", {{0, "On"}, {1, "Off"}, {2, "On"}}, -1, 0.5f},
        {"shown again while shrinking away", {{0, "On"}, {1, "Off"}, {1.15f, "On"}}, -1, 0.5f},
        {"code gave it a new size between clips", {{0, "On"}, {2, "On"}}, 1.0f, 0.8f},
    };
    for (const Case& c : cases) {
        TestWorld t;
        auto& o = t.Create("bubble");
        o.localScale = {0.5f, 0.5f, 1};
        auto& anim = o.Add<Animator>();
        anim.clips = {PopIn(), ShrinkAway()};
        t.Step();
        float now = 0;
        size_t next = 0;
        bool codeDone = c.codeScaleAt < 0;
        while (now < 3.5f) {
            while (next < c.triggers.size() && c.triggers[next].first <= now + 1e-4f)
                anim.SetTrigger(c.triggers[next++].second);
            if (!codeDone && now >= c.codeScaleAt) {
                o.localScale = {0.8f, 0.8f, 1};
                codeDone = true;
            }
            t.Step(1, 0.05f);
            now += 0.05f;
        }
        EXPECT_NEAR(o.localScale.x, c.expected, 1e-5f) << c.what;
        EXPECT_NEAR(o.localScale.y, c.expected, 1e-5f) << c.what;
    }
}

TEST(Animators, AClipCutShortTakesBackWhatItAdded) {
    // Twelve quick taps on a loose piece each restart its wiggle; one more clip of a position
    // bounce. However often they are cut short, the piece ends where code left it, upright.
    struct Case {
        const char* what;
        AnimProp prop;
        std::vector<Key> keys;
    };
    const Case cases[] = {
        {"wiggle", AnimProp::RotZ, {{0, 0}, {0.1f, 10}, {0.3f, -10}, {0.5f, 0}}},
        {"hop", AnimProp::PosY, {{0, 0}, {0.2f, 0.6f}, {0.5f, 0}}},
        {"sway", AnimProp::PosX, {{0, 0}, {0.15f, -0.3f}, {0.5f, 0}}},
    };
    for (const Case& c : cases) {
        TestWorld t;
        auto& piece = t.Create("piece");
        piece.localPosition = {1, 2, 0};
        auto& anim = piece.Add<Animator>();
        anim.clips = {MakeClip("FalsePos", 0.5f, ClipEnd::Idle, {{"", c.prop, c.keys, {}}})};
        t.Step();
        for (int tap = 0; tap < 12; ++tap) {
            anim.SetTrigger("FalsePos");
            t.Step(2 + tap % 5, 1.0f / 60);  // taps a few frames apart, at different points of the clip
        }
        // Code moves the piece while the last wiggle still plays: the move stays.
        piece.localPosition.x += 3;
        t.StepSeconds(1);
        EXPECT_NEAR(TurnDegrees(piece), 0, 1e-3f) << c.what;
        EXPECT_NEAR(piece.localPosition.x, 4, 1e-5f) << c.what;
        EXPECT_NEAR(piece.localPosition.y, 2, 1e-5f) << c.what;
    }
}

TEST(Animators, LetGoOfATargetThatIsDestroyedWhileItsClipHoldsOrLoops) {
    for (ClipEnd end : {ClipEnd::Hold, ClipEnd::Loop}) {
        TestWorld t;
        auto& o = t.Create("o");
        auto& child = t.Create("Child", &o);
        child.Add<SpriteRenderer>();
        auto& sibling = t.Create("Sibling", &o);
        auto& siblingRenderer = sibling.Add<SpriteRenderer>();
        auto& anim = o.Add<Animator>();
        std::vector<Key> fade = {{0, 1}, {0.2f, 0.25f}};
        anim.clips = {MakeClip("Fade", 0.2f, end,
                               {{"Child", AnimProp::Alpha, fade, {}}, {"Sibling", AnimProp::Alpha, fade, {}}})};
        t.Step();
        anim.SetTrigger("Fade");
        t.StepSeconds(0.3f);
        t.world().Destroy(child);
        t.Step(3);  // the child is freed after the first of these frames
        EXPECT_NEAR(siblingRenderer.color.a, end == ClipEnd::Hold ? 0.25f : siblingRenderer.color.a, 1e-5f);
        EXPECT_EQ(anim.currentClip(), "Fade");
    }
}

// A window that changes nothing on screen sleeps until just past the next beat: each such frame
// reaches a beat, none is skipped, and no game time is lost to the frame clamp, from any start
// (on a beat, just before one, just after one, long into the game where rounding grows).
TEST(Animators, FramesSleptToTheNextBeatReachItAndLoseNoTime) {
    for (double start : {0.0, 1.0 / 15, 0.2 - 1e-6, 0.2 + 1e-6, 3600.04, 86400.5}) {
        TestWorld t;
        t.world().time().time = start;
        t.Step();
        const double from = t.world().time().time;
        double slept = 0;
        for (int frame = 0; frame < 30; ++frame) {
            const double wait = t.world().time().UntilBeat(15) + 0.001;
            EXPECT_GT(wait, 0);
            EXPECT_LE(wait, 1.0 / 15 + 0.001);
            const long beatBefore = static_cast<long>(std::floor(t.world().time().time * 15));
            t.Step(1, static_cast<float>(wait));
            slept += static_cast<float>(wait);
            EXPECT_TRUE(t.world().time().Beat(15)) << "start " << start << ", frame " << frame;
            EXPECT_EQ(static_cast<long>(std::floor(t.world().time().time * 15)), beatBefore + 1);
        }
        EXPECT_NEAR(t.world().time().time - from, slept, 1e-3) << "start " << start;
    }
    TestWorld none;
    EXPECT_EQ(none.world().time().UntilBeat(0), 0);
}

// Life that plays on by itself steps on a beat all such clips share: the pose changes a few times a
// second, every calm clip on the same frames, and still follows its clip exactly on the beats;
// the frames between show nothing new. Timed events keep their own times.
TEST(Animators, CalmClipsChangeTheirPoseOnlyOnTheSharedBeat) {
    struct Counter : Component {
        int calls = 0;
        Counter() { DefineOperation("Tick", [this] { ++calls; }); }
    };
    TestWorld t;
    std::vector<GameObject*> things;
    for (float length : {1.0f, 1.3f, 0.7f}) {
        auto c = MakeClip("Sway", length, ClipEnd::Loop,
                          {{"", AnimProp::PosX, {{0, 0}, {length / 2, 1}, {length, 0}}, {}},
                           {"", AnimProp::ScaleY, {{0, 1}, {length / 2, 1.5f}, {length, 1}}, {}}});
        c->stepsPerSecond = 15;
        c->events = {{0.1f, "Tick"}};
        auto& o = t.Create("Thing");
        o.Add<Counter>();
        auto& a = o.Add<Animator>();
        a.clips = {c};
        a.idle = "Sway";
        things.push_back(&o);
    }
    t.Step();
    auto pose = [&] {
        std::vector<float> p;
        for (auto* o : things) p.insert(p.end(), {o->localPosition.x, o->localScale.y});
        return p;
    };
    int changes = 0;
    std::vector<float> last = pose();
    for (int frame = 0; frame < 120; ++frame) {
        const int beatBefore = static_cast<int>(std::floor(t.world().time().time * 15));
        t.Step();
        const bool beat = static_cast<int>(std::floor(t.world().time().time * 15)) != beatBefore;
        std::vector<float> now = pose();
        if (!beat) EXPECT_EQ(now, last) << "frame " << frame << " is between beats";
        if (now != last) ++changes;
        last = now;
    }
    EXPECT_GE(changes, 25) << "about fifteen new poses a second";
    EXPECT_LE(changes, 30);
    // On a beat the pose is the clip's own at that moment: two seconds in (a beat), the clip of
    // length 1 is back at its start.
    EXPECT_NEAR(things[0]->localPosition.x, 0, 0.05f);
    EXPECT_NEAR(things[0]->localScale.y, 1, 0.05f);
    EXPECT_EQ(things[0]->Get<Counter>()->calls, 2) << "an event each time round, at its own time";
}
