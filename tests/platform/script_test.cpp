// Scripted touches: the file format and what a tap and a drag put in the touch list.
#include <gtest/gtest.h>

#include "engine/input.h"
#include "engine/render.h"
#include "platform/headless/run_clock.h"
#include "platform/headless/script.h"
#include "support/harness.h"

using engine::TouchPhase;
using platform::ParseScript;
using platform::ScriptDriver;
using platform::ScriptLine;

TEST(Script, ReadsEveryKindOfLineInTimeOrder) {
    auto p = ParseScript("# a comment\n\n2 drag A/B C 1.5\r\n1 tap Food/Pieces/Apple\n0.5 touch canceled 10 -20\n"
                         "2 tap A\n  3   drag   A   B  \n4 clock 2039-01-01\n",
                         "in.txt");
    ASSERT_TRUE(p.error.empty()) << p.error;
    ASSERT_EQ(p.lines.size(), 6u);
    EXPECT_EQ(p.lines[0].kind, ScriptLine::Kind::Touch);
    EXPECT_EQ(p.lines[0].phase, TouchPhase::Canceled);
    EXPECT_EQ(p.lines[0].position, (engine::Vec2{10, -20}));
    EXPECT_EQ(p.lines[1].from, "Food/Pieces/Apple");
    EXPECT_EQ(p.lines[2].kind, ScriptLine::Kind::Drag);  // same time: file order kept
    EXPECT_EQ(p.lines[2].to, "C");
    EXPECT_EQ(p.lines[2].dragSeconds, 1.5);
    EXPECT_EQ(p.lines[2].line, 3);
    EXPECT_EQ(p.lines[3].kind, ScriptLine::Kind::Tap);
    EXPECT_EQ(p.lines[4].dragSeconds, 0.5);
    EXPECT_EQ(p.lines[5].kind, ScriptLine::Kind::Clock);
    EXPECT_EQ(p.lines[5].clockTo, 2177452800.0);
}

TEST(Script, BadLinesNameFileAndLine) {
    struct Case {
        const char* line;
        const char* mentions;
    };
    const Case cases[] = {
        {"x tap A", "in.txt:2: the time 'x'"},
        {"-1 tap A", "in.txt:2: the time -1"},
        {"1e9 tap A", "in.txt:2: the time"},
        {"nan tap A", "in.txt:2: the time"},
        {"1", "in.txt:2: a time but no command"},
        {"1 poke A", "in.txt:2: unknown command 'poke'"},
        {"1 tap", "in.txt:2: write: T tap PATH"},
        {"1 tap A B", "in.txt:2: write: T tap PATH"},
        {"1 drag A", "in.txt:2: write: T drag"},
        {"1 drag A B 0", "in.txt:2: the drag time"},
        {"1 drag A B -1", "in.txt:2: the drag time"},
        {"1 drag A B slow", "in.txt:2: the drag time 'slow'"},
        {"1 touch began 10", "in.txt:2: write: T touch"},
        {"1 touch pressed 10 10", "in.txt:2: unknown phase 'pressed'"},
        {"1 touch began 10 y", "in.txt:2: the position"},
        {"1 touch began 1e7 0", "in.txt:2: the position"},
        {"1 hold", "in.txt:2: write: T hold X Y SECONDS or T hold PATH SECONDS"},
        {"1 hold 10 20 30 40", "in.txt:2: write: T hold"},
        {"1 hold A 0", "in.txt:2: the hold time must be above 0"},
        {"1 hold 10 20 1e9", "in.txt:2: the hold time must be above 0"},
        {"1 hold A long", "in.txt:2: the hold time 'long'"},
        {"1 hold 10 y 2", "in.txt:2: the position '10 y'"},
        {"1 hold 1e7 0 2", "in.txt:2: the position 1e7 0 is far off"},
        {"1 resize", "in.txt:2: write: T resize WIDTHxHEIGHT"},
        {"1 resize 1080 1920", "in.txt:2: write: T resize"},
        {"1 resize big", "in.txt:2: resize: 'big' is not a size"},
        {"1 resize A/\xd9\x1b[2J", "in.txt:2: resize: 'A/\\xd9\\x1b[2J' is not a size"},
        {"1 resize 0x1920", "in.txt:2: resize: width and height must be 1 to"},
        {"1 clock", "in.txt:2: write: T clock WHEN"},
        {"1 clock 2039-02-30", "in.txt:2: the clock time '2039-02-30'"},
        {"1 clock tomorrow", "in.txt:2: the clock time 'tomorrow'"},
    };
    for (const Case& c : cases) {
        auto p = ParseScript(std::string("0 tap A\n") + c.line + "\n", "in.txt");
        EXPECT_TRUE(p.lines.empty()) << c.line;
        EXPECT_NE(p.error.find(c.mentions), std::string::npos) << c.line << " -> " << p.error;
    }
}

namespace {

struct ScriptFixture : ::testing::Test {
    testsupport::TestWorld t;
    engine::GameObject* a = nullptr;
    engine::GameObject* b = nullptr;
    std::vector<std::vector<engine::Touch>> frames;
    double time = 0;

    void SetUp() override {
        auto& root = t.Create("Food");
        a = &t.Create("Apple", &root);
        a->localPosition = {-2, 1, 0};
        b = &t.Create("Plate");
        b->localPosition = {3, -1, 0};
        auto& c = b->Add<engine::BoxCollider>();
        c.offset = {1, 0};  // the tap aims at the collider, not the pivot
        t.Step();
    }
    // Runs `count` frames of the script and keeps each frame's touch list.
    std::string Run(ScriptDriver& d, int count) {
        for (int i = 0; i < count; ++i) {
            time += 1.0 / 60;
            if (auto err = d.BeforeFrame(t.world(), time); !err.empty()) return err;
            t.Step();
            frames.push_back(t.world().input().touches());
        }
        return "";
    }
};

}  // namespace

TEST_F(ScriptFixture, TapPressesAtTheObjectAndLiftsOnTheNextFrame) {
    ScriptDriver d(ParseScript("0.05 tap Food/Apple\n0.05 tap Plate\n", "in").lines, "in");
    ASSERT_EQ(Run(d, 6), "");
    // Frames 1 and 2 are before 0.05 s; on the third both fingers come down, on the fourth they lift.
    EXPECT_TRUE(frames[1].empty());
    ASSERT_EQ(frames[2].size(), 2u);
    EXPECT_EQ(frames[2][0].phase, TouchPhase::Began);
    EXPECT_NE(frames[2][0].fingerId, frames[2][1].fingerId);
    EXPECT_NEAR(frames[2][0].position.x, t.ToScreen({-2, 1}).x, 0.01);
    EXPECT_NEAR(frames[2][0].position.y, t.ToScreen({-2, 1}).y, 0.01);
    EXPECT_NEAR(frames[2][1].position.x, t.ToScreen({4, -1}).x, 0.01);
    ASSERT_EQ(frames[3].size(), 2u);
    EXPECT_EQ(frames[3][0].phase, TouchPhase::Ended);
    EXPECT_TRUE(frames[4].empty());
    EXPECT_TRUE(d.finished());
}

TEST_F(ScriptFixture, DragSlidesInAStraightLineAndLifts) {
    ScriptDriver d(ParseScript("0 drag Food/Apple Plate 0.1\n", "in").lines, "in");
    ASSERT_EQ(Run(d, 12), "");
    engine::Vec2 from = t.ToScreen({-2, 1}), to = t.ToScreen({4, -1});
    EXPECT_EQ(frames[0].at(0).phase, TouchPhase::Began);
    // Half-way through the drag the finger is half-way along the line.
    const engine::Touch& mid = frames[3].at(0);
    EXPECT_EQ(mid.phase, TouchPhase::Moved);
    EXPECT_NEAR(mid.position.x, from.x + (to.x - from.x) * 0.5f, 1.0);
    EXPECT_NEAR(mid.position.y, from.y + (to.y - from.y) * 0.5f, 1.0);
    int ended = -1;
    for (size_t i = 0; i < frames.size(); ++i)
        if (!frames[i].empty() && frames[i][0].phase == TouchPhase::Ended) ended = static_cast<int>(i);
    ASSERT_GE(ended, 6);
    EXPECT_NEAR(frames[ended][0].position.x, to.x, 0.01);
    EXPECT_TRUE(frames[ended + 1].empty());
}

TEST_F(ScriptFixture, TouchLinesGiveExactlyThatFrame) {
    ScriptDriver d(ParseScript("0 touch moved 5 6\n0 touch canceled 7 8\n", "in").lines, "in");
    ASSERT_EQ(Run(d, 2), "");
    ASSERT_EQ(frames[0].size(), 2u);
    EXPECT_EQ(frames[0][0].phase, TouchPhase::Moved);
    EXPECT_EQ(frames[0][1].position, (engine::Vec2{7, 8}));
    EXPECT_TRUE(frames[1].empty());
}

TEST_F(ScriptFixture, AnObjectThatIsNotThereStopsTheRun) {
    ScriptDriver d(ParseScript("# start\n0.1 tap Food/Pear\n", "in.txt").lines, "in.txt");
    std::string err = Run(d, 10);
    EXPECT_NE(err.find("in.txt:2: no object Food/Pear at 0.1"), std::string::npos) << err;
}

// A held finger presses, stays still (no move, so nothing is dragged by it), and lifts where it
// pressed once its time is up; given a path it presses at that object. Taps and drags beside it
// get fingers of their own.
TEST_F(ScriptFixture, HoldPressesStaysStillAndLifts) {
    auto p = ParseScript("0 hold 100 200 0.05\n0 hold Plate 1\n0.02 tap Food/Apple\n", "in");
    ASSERT_TRUE(p.error.empty()) << p.error;
    EXPECT_EQ(p.lines[0].kind, ScriptLine::Kind::Hold);
    EXPECT_EQ(p.lines[0].position, (engine::Vec2{100, 200}));
    EXPECT_EQ(p.lines[1].from, "Plate");
    ScriptDriver d(p.lines, "in");
    ASSERT_EQ(Run(d, 6), "");
    ASSERT_EQ(frames[0].size(), 2u);
    EXPECT_EQ(frames[0][0].phase, TouchPhase::Began);
    EXPECT_EQ(frames[0][0].position, (engine::Vec2{100, 200}));
    EXPECT_NEAR(frames[0][1].position.x, t.ToScreen({4, -1}).x, 0.01);
    // The tap comes down beside the two held fingers with an id of its own.
    ASSERT_EQ(frames[1].size(), 3u);
    EXPECT_EQ(frames[1][0].phase, TouchPhase::Stationary);
    EXPECT_EQ(frames[1][2].phase, TouchPhase::Began);
    EXPECT_NE(frames[1][2].fingerId, frames[1][0].fingerId);
    EXPECT_NE(frames[1][2].fingerId, frames[1][1].fingerId);
    // 0.05 s is up on the fourth frame: the first finger lifts where it pressed.
    EXPECT_EQ(frames[2][0].phase, TouchPhase::Stationary);
    EXPECT_EQ(frames[3][0].phase, TouchPhase::Ended);
    EXPECT_EQ(frames[3][0].position, (engine::Vec2{100, 200}));
    ASSERT_EQ(frames[5].size(), 1u);
    EXPECT_EQ(frames[5][0].phase, TouchPhase::Stationary);
    EXPECT_FALSE(d.finished());
}

// A finger cannot reach what lies off the screen: the run stops and says what and where. The same
// object is reached once the screen has turned to show it.
TEST_F(ScriptFixture, OffScreenObjectsStopTheRunUntilTheScreenTurnsToShowThem) {
    struct Case {
        const char* script;
        const char* mentions;  // "" for a run that goes through
    };
    // The camera shows x -8.9..8.9 on 1920 x 1080 and -13.3..13.3 on 2880 x 1080; the bowl
    // stands at (12, 0).
    const Case cases[] = {
        {"0.05 tap Bowl\n", "in.txt:1: Bowl is off the screen at (2256, 540) on a 1920x1080 screen at 0.05"},
        {"0.05 drag Food/Apple Bowl\n", "in.txt:1: Bowl is off the screen"},
        {"0 resize 2880x1080\n0.05 tap Bowl\n", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        auto& bowl = t.Create("Bowl");
        bowl.localPosition = {12, 0, 0};
        auto p = ParseScript(c.script, "in.txt");
        ASSERT_TRUE(p.error.empty()) << p.error;
        ScriptDriver d(p.lines, "in.txt");
        std::string err = Run(d, 6);
        if (*c.mentions)
            EXPECT_NE(err.find(c.mentions), std::string::npos) << err;
        else
            EXPECT_EQ(err, "");
        t.world().Destroy(bowl);
        t.world().SetScreenSize(1920, 1080);
        t.Step();
    }
}

// A turned screen cancels the drag under way: the finger reports a cancel, not a drop.
TEST_F(ScriptFixture, ResizeCancelsTheDragUnderWay) {
    ScriptDriver d(ParseScript("0 drag Food/Apple Plate 0.5\n0.1 resize 1080x1920\n", "in").lines, "in");
    ASSERT_EQ(Run(d, 40), "");
    EXPECT_EQ(t.world().screenWidth(), 1080);
    bool cancelled = false, ended = false;
    for (const auto& f : frames)
        for (const auto& touch : f) {
            cancelled = cancelled || touch.phase == TouchPhase::Canceled;
            ended = ended || touch.phase == TouchPhase::Ended;
        }
    EXPECT_TRUE(cancelled);
    EXPECT_FALSE(ended);
    EXPECT_TRUE(d.finished());
}

// A clock line sets the run's clock on the frame it is due; a run without a clock says so.
TEST_F(ScriptFixture, ClockLinesSetTheClockWhenTheyAreDue) {
    const auto lines = ParseScript("0.5 clock 1970-01-02\n1 clock -10\n", "in").lines;
    platform::RunClock clock;
    clock.Set(2177452800.0, 0);
    ScriptDriver d(lines, "in", &clock);
    ASSERT_EQ(Run(d, 29), "");
    EXPECT_EQ(clock.UtcNow(), 2177452800.0) << "not before its time";
    ASSERT_EQ(Run(d, 1), "");
    EXPECT_EQ(clock.UtcNow(), 86400);
    ASSERT_EQ(Run(d, 30), "");
    EXPECT_EQ(clock.UtcNow(), -10);

    ScriptDriver none(lines, "in");
    EXPECT_EQ(Run(none, 30), "in:1: this run has no clock to set");
}
