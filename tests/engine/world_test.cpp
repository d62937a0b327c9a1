// The engine rules the game leans on: routine waits and ownership, the order of creation, start
// and frame steps, scene loads, parenting, presses and the draw order.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/animator.h"
#include "engine/render.h"
#include "engine/widgets.h"
#include "support/harness.h"

using namespace engine;
using testsupport::TestWorld;

namespace {

// Writes each lifecycle hook to a log owned by the test, as "tag:hook", so that one vector shows
// the order across several objects. Say uses `out` unchecked, so it has to be set before the first
// hook runs. Teardown calls hooks too, so the log must still exist for as long as a Recorder does.
struct Recorder : Component {
    std::vector<std::string>* out = nullptr;
    std::string tag;
    void Say(const std::string& what) { out->push_back(tag + ":" + what); }
    void OnCreate() override { Say("create"); }
    void OnActivate() override { Say("activate"); }
    void OnStart() override { Say("start"); }
    void OnFrame() override { Say("frame"); }
    void OnDeactivate() override { Say("deactivate"); }
    void OnDestroyed() override { Say("destroyed"); }
};

// Its routines are member coroutines that use the component after each wait, so they must not
// resume once it is gone. `resumed` holds frame numbers rather than times, which lets a test name
// the exact frame.
struct Runner : Component {
    std::vector<uint64_t> resumed;
    // Marks after each wait, never before the first: WaitThenMark(0, 2) started in frame 1 leaves
    // 2 and 3. A large `times` gives a routine that is still waiting when a test stops it.
    Routine WaitThenMark(float seconds, int times) {
        for (int i = 0; i < times; ++i) {
            co_await Wait{seconds};
            resumed.push_back(world().time().frame);
        }
    }
    // The pointer is used again after the suspension, so the caller's vector has to live until the
    // routine has finished or been ended.
    Routine EndOfFrameMark(std::vector<std::string>* order) {
        order->push_back("before");
        co_await EndOfFrame();
        order->push_back("eof");
    }
};

}  // namespace

TEST(Routines, WaitsResumeOnTheRightFrames) {
    TestWorld t;
    auto& o = t.Create("o");
    auto& r = o.Add<Runner>();
    t.Step();  // frame 1: created and started
    // A wait of 0 resumes on the next frame; a wait of 1 s on the first frame at least 1 s later.
    r.StartRoutine(r.WaitThenMark(0, 2));
    // One frame more than the two waits need, so the size check also shows that the routine stops
    // after its last mark.
    t.Step(3);
    ASSERT_EQ(r.resumed.size(), 2u);
    EXPECT_EQ(r.resumed[0], 2u);
    EXPECT_EQ(r.resumed[1], 3u);

    r.resumed.clear();
    uint64_t startFrame = t.world().time().frame;
    r.StartRoutine(r.WaitThenMark(1.0f, 1));
    // 59 steps fall short of one second and the 60th reaches it: started at frame 4, the routine
    // resumes at frame 64.
    t.Step(59);
    EXPECT_TRUE(r.resumed.empty());
    t.Step(1);
    ASSERT_EQ(r.resumed.size(), 1u);
    EXPECT_EQ(r.resumed[0], startFrame + 60);
}

TEST(Routines, EndOfFrameComesLaterInTheSameFrame) {
    TestWorld t;
    auto& r = t.Create("o").Add<Runner>();
    t.Step();
    std::vector<std::string> order;
    r.StartRoutine(r.EndOfFrameMark(&order));
    EXPECT_EQ(order, (std::vector<std::string>{"before"}));  // first part runs at once
    // The routine was started between frames, so the end of frame it waits for is the one that
    // closes this step.
    t.Step();
    EXPECT_EQ(order, (std::vector<std::string>{"before", "eof"}));
}

TEST(Routines, EndWhenTheRunningObjectIsDeactivatedOrDestroyed) {
    TestWorld t;
    auto& owner = t.Create("owner");
    auto& r = owner.Add<Runner>();
    auto& other = t.Create("other");
    t.Step();
    // A method of one component, run by another object.
    r.StartRoutineOn(other, r.WaitThenMark(0, 100));
    // Two of the hundred waits pass here. With 98 left, a count that stays at 2 later means the
    // routine was ended, not that it ran out.
    t.Step(2);
    EXPECT_EQ(r.resumed.size(), 2u);
    other.SetActive(false);
    t.Step(3);
    EXPECT_EQ(r.resumed.size(), 2u);
    other.SetActive(true);
    t.Step(2);
    EXPECT_EQ(r.resumed.size(), 2u) << "a routine does not come back with its object";

    // The component itself was never switched off, so it can still start a routine on its own
    // object, and one step brings the count to 3.
    r.StartRoutine(r.WaitThenMark(0, 100));
    t.Step();
    EXPECT_EQ(r.resumed.size(), 3u);
    t.world().Destroy(owner);
    t.Step(3);
    EXPECT_EQ(t.world().RunningRoutines(), 0u);
}

TEST(Time, AStalledFrameCountsAsATenthOfASecondAndABrokenOneAsNothing) {
    // Infinity counts as a very long frame and is cut to the limit, while NaN and negative times
    // become 0. In the row with scale 0.5, 2.0 is first cut to 0.1 and then halved to 0.05;
    // scaling first would give 1.0, cut to 0.1.
    struct Case {
        float limit, scale, frame, expected;
    } cases[] = {
        {0.1f, 1, 0.05f, 0.05f},
        {0.1f, 1, 2.0f, 0.1f},
        {0.1f, 1, INFINITY, 0.1f},
        {0.1f, 1, NAN, 0.0f},
        {0.1f, 1, -1.0f, 0.0f},
        {0.1f, 0.5f, 2.0f, 0.05f},  // the time scale applies to the limited frame
        {0.0f, 1, 2.0f, 2.0f},      // no limit: a chosen frame time is taken as it is
    };
    for (const Case& c : cases) {
        // A new world for each case keeps one row's limit and scale out of the next.
        TestWorld t;
        t.world().time().maxDeltaTime = c.limit;
        t.world().time().timeScale = c.scale;
        t.world().Tick(c.frame);
        EXPECT_FLOAT_EQ(t.world().time().deltaTime, c.expected) << "frame " << c.frame << " limit " << c.limit;
    }
}

TEST(Lifecycle, StartsAfterEveryCreationAndBeforeFrames) {
    std::vector<std::string> log;  // outlives the world, whose teardown still reports to it
    TestWorld t;
    // `out` and `tag` are filled in after Add, which works because no hook runs until the whole
    // scene has been built.
    t.world().RegisterScene(1, [&](World& w) {
        auto& a = w.Create("a").Add<Recorder>();
        a.out = &log;
        a.tag = "a";
        auto& b = w.Create("b").Add<Recorder>();
        b.out = &log;
        b.tag = "b";
    });
    t.world().LoadScene(1);
    t.Step();
    // Each phase passes over both objects before the next begins, so an object's OnStart can count
    // on every other object of the scene having been created.
    std::vector<std::string> expected{"a:create", "b:create", "a:activate", "b:activate",
                                      "a:start",  "b:start",  "a:frame",    "b:frame"};
    EXPECT_EQ(log, expected);
}

TEST(Lifecycle, InactiveObjectsAreCreatedWhenFirstActivated) {
    std::vector<std::string> log;  // outlives the world, whose teardown still reports to it
    TestWorld t;
    auto& o = t.Create("o");
    // Switched off before the component is added, so that Add finds an inactive object and
    // OnCreate is held back.
    o.SetActive(false);
    auto& rec = o.Add<Recorder>();
    rec.out = &log;
    rec.tag = "o";
    t.Step(2);
    EXPECT_TRUE(log.empty());
    o.SetActive(true);
    // No step lies between the switch and this check: creation and activation happen inside
    // SetActive, while OnStart waits for the next frame.
    EXPECT_EQ(log, (std::vector<std::string>{"o:create", "o:activate"}));
    t.Step();
    EXPECT_EQ(log.back(), "o:frame");
    EXPECT_EQ(log[2], "o:start");
}

// Objects left off for many frames are not looked at again every frame, yet each way of coming
// on creates them at once: switched on itself, under a parent switched on, moved under a parent
// that is on, or switched on while a template is built (created when the build ends).
TEST(Lifecycle, ObjectsOffForFramesAreCreatedHoweverTheyComeOn) {
    enum class Way { Itself, Parent, Moved, InBuild };
    for (Way way : {Way::Itself, Way::Parent, Way::Moved, Way::InBuild}) {
        std::vector<std::string> log;
        TestWorld t;
        auto& off = t.Create("off");
        off.SetActive(false);
        auto& on = t.Create("on");
        auto& o = t.Create("o", &off);
        // This case needs the object's own switch to be the only thing holding it off, so it
        // leaves the inactive parent first. In the other three the object is on itself and only
        // its parent keeps it inactive.
        if (way == Way::Itself) o.SetParent(nullptr), o.SetActive(false);
        auto& rec = o.Add<Recorder>();
        rec.out = &log;
        rec.tag = "o";
        t.Step(5);
        ASSERT_TRUE(log.empty()) << static_cast<int>(way);
        switch (way) {
            case Way::Itself: o.SetActive(true); break;
            case Way::Parent: off.SetActive(true); break;
            case Way::Moved: o.SetParent(&on); break;
            case Way::InBuild:
                // The builder must return an object, and `on` merely fills that place. The
                // recorder's object is not part of what is returned, so the delay covers whatever
                // is switched on during a build.
                t.world().Instantiate([&](World&, GameObject*) -> GameObject& {
                    off.SetActive(true);
                    EXPECT_TRUE(log.empty()) << "not while the build runs";
                    return on;
                }, nullptr);
                break;
        }
        EXPECT_EQ(log, (std::vector<std::string>{"o:create", "o:activate"})) << static_cast<int>(way);
        t.Step();
        EXPECT_EQ(log.back(), "o:frame") << static_cast<int>(way);
    }
}

TEST(Scenes, LoadDestroysAllButSurvivorsAndBuildsTheNewScene) {
    TestWorld t(false);
    // Goes out of scope before the world does, so the one Recorder writing to it has to be
    // destroyed by then; loading scene 1 does that.
    std::vector<std::string> log;
    int builds = 0;
    t.world().RegisterScene(0, [&](World& w) {
        ++builds;
        auto& keep = w.Create("keep");
        w.KeepAcrossLoads(keep);
        auto& gone = w.Create("gone").Add<Recorder>();
        gone.out = &log;
        gone.tag = "gone";
    });
    t.world().RegisterScene(1, [&](World& w) { w.Create("fresh"); });
    t.world().LoadScene(0);
    t.Step();
    auto& runner = t.world().Find("gone")->Add<Runner>();
    // Gives the Runner, added to an object already live, a frame to be created and started before
    // it runs a routine.
    t.Step();
    runner.StartRoutine(runner.WaitThenMark(0, 100));
    t.world().LoadScene(1);
    EXPECT_NE(t.world().Find("gone"), nullptr) << "loading waits for the next frame";
    t.Step();
    EXPECT_EQ(t.world().Find("gone"), nullptr);
    EXPECT_NE(t.world().Find("keep"), nullptr);
    EXPECT_NE(t.world().Find("fresh"), nullptr);
    // The routine had most of its hundred waits left, so zero means that destroying its object
    // ended it.
    EXPECT_EQ(t.world().RunningRoutines(), 0u);
    EXPECT_EQ(log.back(), "gone:destroyed");
    EXPECT_EQ(builds, 1);
}

TEST(Transforms, SetParentKeepsTheWorldPlacement) {
    TestWorld t;
    auto& p = t.Create("p");
    p.localPosition = {3, 4, 1};
    p.localScale = {2, 2, 1};
    p.localRotation = Quat::FromZ(90);
    auto& c = t.Create("c");
    c.localPosition = {1, 1, 0};
    // The local values are recomputed against the parent. With positive angles counterclockwise,
    // the offset (-2, -3) turned back by 90 degrees is (-3, 2), and halved for the parent's scale
    // it is (-1.5, 1). The local scale becomes 0.5, so the world scale stays 1.
    c.SetParent(&p);
    Vec3 w = c.Position();
    EXPECT_NEAR(w.x, 1, 1e-5);
    EXPECT_NEAR(w.y, 1, 1e-5);
    EXPECT_NEAR(c.LossyScale().x, 1, 1e-5);
    c.SetParent(nullptr);
    EXPECT_NEAR(c.localPosition.x, 1, 1e-5);
    EXPECT_NEAR(c.localPosition.y, 1, 1e-5);
    EXPECT_EQ(t.world().Find("p/c"), nullptr);
    c.SetParent(&p);
    EXPECT_EQ(t.world().Find("p/c"), &c);
}

TEST(Presses, GoToTheFrontmostColliderAndEndThere) {
    TestWorld t;
    int backClicks = 0, frontClicks = 0;
    // Both objects sit at the same place with equal colliders, so only the sorting order decides
    // which one a press reaches. The listener keeps the counter's address, so the counter must
    // outlive the presses.
    auto make = [&](const char* name, int order, int* counter) -> GameObject& {
        auto& o = t.Create(name);
        o.Add<SpriteRenderer>().sortingOrder = order;
        o.Add<BoxCollider>().size = {2, 2};
        o.Add<Button>().AddListener({nullptr, "count", [counter] { ++*counter; }});
        return o;
    };
    make("back", 1, &backClicks);
    auto& front = make("front", 5, &frontClicks);
    t.Step();
    t.Tap({0, 0});
    EXPECT_EQ(frontClicks, 1);
    EXPECT_EQ(backClicks, 0);
    // A press that ends off the button does not click.
    t.TouchBegin({0, 0});
    // The collider is 2 wide around the origin and so ends at 1, which leaves (4, 4) well outside.
    t.TouchMove({4, 4});
    t.TouchEnd();
    EXPECT_EQ(frontClicks, 1);
    // A button that is not interactable still takes the press through its collider, so the one
    // behind it gets no click either.
    front.Get<Button>()->interactable = false;
    t.Tap({0, 0});
    EXPECT_EQ(frontClicks, 1);
    EXPECT_EQ(backClicks, 0);
}

TEST(Input, PhasesFollowTheFinger) {
    // Runs without a world: pointer events are only gathered as they come, and each Update stands
    // for one frame and sets the phase seen in it.
    Input in;
    in.PointerDown(0, {1, 1});
    in.Update();
    ASSERT_EQ(in.touchCount(), 1);
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Began);
    in.Update();
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Stationary);
    in.PointerMove(0, {5, 5});
    in.Update();
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Moved);
    // Moving and lifting between two frames reports the move, then the end.
    in.PointerMove(0, {9, 9});
    in.PointerUp(0, {9, 9});
    in.Update();
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Moved);
    in.Update();
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Ended);
    // An ended touch is reported for one Update and dropped at the next.
    in.Update();
    EXPECT_EQ(in.touchCount(), 0);
    // A quick tap inside one frame still shows both phases.
    in.PointerDown(3, {2, 2});
    in.PointerUp(3, {2, 2});
    in.Update();
    // The index is the place among the current touches, not the pointer's id: pointer 3 is found
    // at 0.
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Began);
    in.Update();
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Ended);
}

TEST(Drawing, SortedByOrderThenDepthThenCreation) {
    TestWorld t;
    Sprite s;
    s.name = "s";
    s.width = s.height = s.pixelsPerUnit = 100;
    auto add = [&](const char* n, int order, float z) {
        auto& o = t.Create(n);
        o.localPosition = {0, 0, z};
        auto& r = o.Add<SpriteRenderer>();
        r.sprite = &s;
        r.sortingOrder = order;
        return &r;
    };
    add("a", 2, 0);
    add("b", 1, 0);
    add("c", 1, 5);
    add("d", 1, 0);
    t.Step();
    auto& items = t.world().drawList().items;
    ASSERT_EQ(items.size(), 4u);
    std::vector<float> orders;
    // Packs order and depth into one number, which stays unambiguous while depths are below 10.
    // "c" gives 1 * 10 + 5 = 15, "b" and "d" give 10, "a" gives 20: lower orders come first, and
    // within an order the larger depth does.
    for (auto& i : items) orders.push_back(static_cast<float>(i.order) * 10 + i.depth);
    EXPECT_EQ(orders, (std::vector<float>{15, 10, 10, 20}));
}

TEST(Animators, WriteOnlyWhileEnabledAndFireEvents) {
    TestWorld t;
    auto& o = t.Create("o");
    // A scale other than 1 shows that the track multiplies the object's own scale: the last key is
    // 2, so x ends at 2 * 2 = 4.
    o.localScale = {2, 2, 1};
    auto& anim = o.Add<Animator>();
    auto clip = std::make_shared<Clip>();
    clip->name = "Grow";
    clip->length = 1;
    clip->tracks.push_back({"", AnimProp::ScaleX, {{0, 1}, {1, 2}}, {}});
    clip->events.push_back({0.5f, "Ping"});
    anim.clips.push_back(clip);
    int pings = 0;
    auto& ops = o.Add<Runner>();
    // The clip's event is matched by name to an operation defined on another component of the same
    // object.
    ops.DefineOperation("Ping", [&] { ++pings; });
    t.Step();
    anim.SetTrigger("Grow");
    // Runs past the clip's length of 1, so the scale rests on the last key and the event at 0.5
    // has been passed just once.
    t.StepSeconds(1.1f);
    EXPECT_FLOAT_EQ(o.localScale.x, 4);
    EXPECT_EQ(pings, 1);
    anim.enabled = false;
    // A value the clip would not produce, so it survives the next frames only if the disabled
    // animator writes nothing.
    o.localScale.x = 7;
    t.Step(5);
    EXPECT_FLOAT_EQ(o.localScale.x, 7);
    anim.SetTrigger("Nope");  // no such clip: nothing happens
}
