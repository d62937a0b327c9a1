// The smaller tools of the front-ends: the scene dump, the settings listing, the address filter
// and the masher.
#include <gtest/gtest.h>

#include <limits>
#include <set>

#include "app/opener.h"
#include "app/seed.h"
#include "app/setup.h"
#include "engine/input.h"
#include "engine/render.h"
#include "platform/headless/player.h"
#include "platform/headless/runner.h"
#include "platform/images.h"
#include "support/harness.h"

// The menu is switched off only after its children exist, so List keeps its own flag on and the
// dump has to report both states: on itself, off through its parent. Screen y runs downwards: y =
// 2 becomes 540 - 2 * 108 = 324, while x = 1 becomes 960 + 108 = 1068.
TEST(DumpScene, OneIndentedLinePerObjectWithFlagsAndPositions) {
    testsupport::TestWorld t;
    auto& menu = t.Create("Menu");
    auto& list = t.Create("List", &menu);
    list.localPosition = {1, 2, 0};
    auto& item = t.Create("Item", &list);
    menu.SetActive(false);
    (void)item;
    t.Step();
    std::string dump = platform::DumpScene(t.world());
    EXPECT_NE(dump.find("Main Camera  active=on  world=(0.00, 0.00, -10.00)  screen=(960.00, 540.00)\n"),
              std::string::npos)
        << dump;
    EXPECT_NE(dump.find("\nMenu  active=off"), std::string::npos) << dump;
    // 1920 x 1080 with half-height 5: one unit is 108 pixels.
    EXPECT_NE(dump.find("\n  Menu/List  active=on (parent off)  world=(1.00, 2.00, 0.00)  screen=(1068.00, 324.00)\n"),
              std::string::npos)
        << dump;
    EXPECT_NE(dump.find("\n    Menu/List/Item  "), std::string::npos) << dump;
}

// The keys go in as b, a, c, D and come out in byte order, which puts the capital D before a. Tabs
// separate the columns and newlines the entries, so both must be escaped inside a text to keep one
// entry on one line.
TEST(Prefs, SortedTypedAndOneLineEach) {
    testsupport::TestWorld t;
    t.store->SetString("b", "two\twords\nand a line");
    t.store->SetInt("a", -3);
    t.store->SetFloat("c", 0.5f);
    t.store->SetBool("D", true);
    EXPECT_EQ(app::FormatPrefs(*t.store),
              "D\tbool\ttrue\n"
              "a\tint\t-3\n"
              "b\tstring\ttwo\\twords\\nand a line\n"
              "c\tfloat\t0.5\n");
}

TEST(Prefs, ControlBytesInKeysAndTextsArePrintedEscaped) {
    testsupport::TestWorld t;
    // The explicit lengths 7 and 8 carry the zero bytes into the strings; built from the bare
    // literals, they would end at the first zero.
    t.store->SetString(std::string("nul\0key", 7), std::string("a\0b\x1b[2J\x7f", 8));
    t.store->SetInt("back\\x00slash", 1);  // a backslash stays told apart from an escape
    EXPECT_EQ(app::FormatPrefs(*t.store),
              "back\\\\x00slash\tint\t1\n"
              "nul\\x00key\tstring\ta\\x00b\\x1b[2J\\x7f\n");
}

// Nine readings must give nine seeds. That includes -0.0 and 0.0, which compare equal as numbers,
// and two readings a microsecond apart, which a double can still tell apart at this size.
TEST(Seed, AnyClockReadingGivesItsOwnSeed) {
    // Before 1970, after 2262, and readings no clock should give: never undefined, all different.
    constexpr double readings[] = {-1e10, -1.5, -0.0, 0.0, 1.798e9, 1.798e9 + 1e-6, 1e10, 1e300,
                                   std::numeric_limits<double>::infinity()};
    // Evaluated by the compiler, where undefined behaviour such as an overflowing conversion is an
    // error rather than a odd value.
    static_assert(app::SeedFromClock(-86400.0 * 365) != app::SeedFromClock(86400.0 * 365));
    std::set<uint64_t> seeds;
    for (double r : readings) seeds.insert(app::SeedFromClock(r));
    EXPECT_EQ(seeds.size(), std::size(readings));
}

// An address passes by its exact lower-case scheme, so HTTPS in capitals is refused, and a blank
// or line break further on refuses even a good scheme.
TEST(Opener, OnlyWebAndStoreAddressesLeaveTheGame) {
    const std::pair<const char*, bool> cases[] = {
        {"https://example.org/privacy", true},
        {"http://example.org", true},
        {"market://details?id=game", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"--help", false},
        {"HTTPS://example.org", false},
        {"https://example.org/a b", false},
        {"https://example.org/\n--x", false},
        {"", false},
    };
    for (auto [address, ok] : cases) EXPECT_EQ(app::IsOutsideAddress(address), ok) << address;
}

TEST(Opener, HeadlessOpenerRecordsAndNeverOpens) {
    app::RecordingTraceOpener o(nullptr, false);
    o.Open("https://example.org");
    EXPECT_EQ(o.opened, std::vector<std::string>{"https://example.org"});
}

// The masher plays for 10 s, but the loop runs 720 frames, 12 s, to watch the silence afterwards.
// The extra 0.1 s in the check leaves the last fingers time to lift.
TEST(Masher, ManyFingersAllPhasesThenSilence) {
    testsupport::TestWorld t;
    auto masher = platform::MakeMasher(t.world(), 10, 7);
    int most = 0;
    // One slot per touch phase, indexed by the enum's value; a sixth phase would need a larger
    // array.
    bool phases[5] = {};
    for (int i = 0; i < 60 * 12; ++i) {
        // The masher has to run before the step, so that its fingers are in the touch list this
        // frame reads.
        masher->BeforeFrame(t.world());
        t.Step();
        const auto& touches = t.world().input().touches();
        most = std::max(most, static_cast<int>(touches.size()));
        for (auto& touch : touches) phases[static_cast<int>(touch.phase)] = true;
        if (t.world().time().time > 10.1) {
            EXPECT_TRUE(touches.empty()) << "frame " << i;
        }
    }
    EXPECT_GE(most, 3);
    for (bool seen : phases) EXPECT_TRUE(seen);
}

TEST(Masher, SameSeedSameFingers) {
    // Each recording builds its own world, so nothing but the seed can differ between two of them.
    // Comparing the lists also compares how many touches there were.
    auto record = [](uint64_t seed) {
        testsupport::TestWorld t;
        auto masher = platform::MakeMasher(t.world(), 2, seed);
        std::vector<float> out;
        for (int i = 0; i < 120; ++i) {
            masher->BeforeFrame(t.world());
            t.Step();
            for (auto& touch : t.world().input().touches()) out.push_back(touch.position.x + touch.position.y);
        }
        return out;
    };
    EXPECT_EQ(record(3), record(3));
    EXPECT_NE(record(3), record(4));
}

TEST(Runner, TakesAPictureDueAtTheVeryEndAndStopsOnABadScript) {
    testsupport::TestWorld t;
    platform::Options o;
    o.headless = true;
    o.seconds = 1.005;  // not a whole number of frames: the run goes on to the frame after
    o.width = 64;
    o.height = 36;
    o.screenshots.push_back({t.dir.path() + "/end.png", 1.005});
    platform::HeadlessHost host{&t.world(), &t.mixer, &t.log, t.dir.path(), 1};
    EXPECT_EQ(platform::RunHeadless(o, host), 0);
    auto shot = platform::LoadPng(t.dir.path() + "/end.png");
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->width, 64);
    EXPECT_GE(t.world().time().time, 1.005);

    std::FILE* f = std::fopen((t.dir.path() + "/in.txt").c_str(), "w");
    std::fputs("0.5 tap Main Camera\n", f);  // a path has no blanks: "Camera" is one word too many
    std::fclose(f);
    // The second run reuses the world and options but wants no picture. The script is refused
    // while it is read, since tap takes exactly one path, and the run reports that as exit code 2.
    o.screenshots.clear();
    o.inputFile = t.dir.path() + "/in.txt";
    EXPECT_EQ(platform::RunHeadless(o, host), 2);
}
