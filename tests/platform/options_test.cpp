// The command line: every bad value stops with a message that names the option.
#include <gtest/gtest.h>

#include "platform/headless/options.h"

using platform::Options;
using platform::ParseOptions;

namespace {

// Feeds argument lists to ParseOptions and checks that it returns either filled options or an
// error text, never options for a bad line. Split turns one readable line into such a list, so
// that a case fits on one row of a table. The tests cover the defaults, accepted values at their
// edges, and refusals whose message must point at the option to blame.
std::vector<std::string> Split(const std::string& line) {
    std::vector<std::string> out;
    std::string cur;
    // Tells an empty argument from no argument, which cur alone cannot do: several spaces in a row
    // add nothing, while a lone ~ adds an empty string.
    bool any = false;
    for (char c : line) {
        if (c == ' ') {
            if (any) out.push_back(cur);
            cur.clear();
            any = false;
        } else if (c == '~') {  // stands for an empty argument
            // Nothing is appended to cur, so "--fps ~" becomes "--fps" and "". A real tilde
            // therefore cannot be passed through Split.
            any = true;
        } else {
            cur += c;
            any = true;
        }
    }
    // The last argument has no space after it to push it out.
    if (any) out.push_back(cur);
    return out;
}

}  // namespace

TEST(Options, DefaultsOfAHeadlessRun) {
    auto r = ParseOptions({"--headless"});
    ASSERT_TRUE(r.options) << r.error;
    const Options& o = *r.options;
    EXPECT_EQ(o.scene, 0);
    EXPECT_EQ(o.seconds, 60);
    EXPECT_EQ(o.fps, 60);
    EXPECT_EQ(o.width, 1920);
    EXPECT_EQ(o.height, 1080);
    EXPECT_FALSE(o.seed);
    EXPECT_TRUE(o.screenshots.empty());
}

// Covers both spellings, "--fps 30" and "--fps=30", and a value that itself begins with a minus,
// as in "--clock -1".
TEST(Options, GoodValuesAreRead) {
    auto r = ParseOptions(Split("--headless --scene 15 --seconds 2.5 --fps=30 --size 640x480 --seed 18446744073709551615 "
                                "--screenshot a@b.png@1.5 --screenshot b.png@0 --autoplay --autoplay-mistakes 0.25 "
                                "--mash 3 --trace --dump-scene --input in.txt --data-dir /tmp/x --clock -1"));
    ASSERT_TRUE(r.options) << r.error;
    const Options& o = *r.options;
    EXPECT_EQ(o.scene, 15);
    EXPECT_EQ(o.seconds, 2.5);
    EXPECT_EQ(o.fps, 30);
    EXPECT_EQ(o.width, 640);
    EXPECT_EQ(o.height, 480);
    // This is the largest 64-bit unsigned number; reading it through a double would round it up to
    // 2 to the power 64, which no longer fits.
    EXPECT_EQ(*o.seed, 18446744073709551615ull);
    // Stops the test here if a picture is missing, since the lines below index the list.
    ASSERT_EQ(o.screenshots.size(), 2u);
    EXPECT_EQ(o.screenshots[0].file, "a@b.png");  // the time follows the last @
    EXPECT_EQ(o.screenshots[0].seconds, 1.5);
    EXPECT_EQ(o.autoplayMistakes, 0.25);
    EXPECT_EQ(o.mashSeconds, 3);
    EXPECT_EQ(o.inputFile, "in.txt");
    EXPECT_EQ(o.dataDir, "/tmp/x");
    EXPECT_EQ(o.clock, -1.0);

    // Without --headless the same parser takes the window's options; --scene is accepted in both
    // modes.
    auto w = ParseOptions(Split("--fullscreen --window 800x600 --scene 3"));
    ASSERT_TRUE(w.options) << w.error;
    EXPECT_FALSE(w.options->headless);
    EXPECT_EQ(w.options->windowWidth, 800);
    EXPECT_TRUE(w.options->fullscreen);
}

TEST(Options, BadValuesNameTheOption) {
    struct Case {
        const char* args;
        // Where several complaints are possible the row gives the reason too: "--fps: needs a
        // value" must not pass on some other message about --fps.
        const char* mentions;  // the message must contain this
    };
    // The number rows separate kinds of failure: 1e300 is a finite double but too long a run,
    // 1e999 overflows a double, and "12abc" has a valid start with letters left over. For a seed,
    // -5 must not wrap round to a huge number, and twenty nines exceed 64 bits. "0x10" is refused
    // as a frame rate, and as a size it reads as width 0 and height 10. A picture at second 6 of a
    // 5-second run could never be taken, so it is refused as well.
    const Case cases[] = {
        {"--headless --fps 0", "--fps"},
        {"--headless --fps -3", "--fps"},
        {"--headless --fps 1e9", "--fps"},
        {"--headless --fps nan", "--fps"},
        {"--headless --fps inf", "--fps"},
        {"--headless --fps 0x10", "--fps"},
        {"--headless --fps ~", "--fps"},
        {"--headless --fps", "--fps: needs a value"},
        {"--headless --seconds abc", "--seconds"},
        {"--headless --seconds 0", "--seconds"},
        {"--headless --seconds 1e300", "--seconds"},
        {"--headless --seconds 1e999", "--seconds"},
        {"--headless --size 10", "--size"},
        {"--headless --size 0x10", "--size"},
        {"--headless --size 100000x100", "--size"},
        {"--headless --size 10.5x10", "--size"},
        {"--headless --size x", "--size"},
        {"--headless --scene 99", "--scene"},
        {"--headless --scene -1", "--scene"},
        {"--headless --scene 1.5", "--scene"},
        {"--headless --scene ~", "--scene"},
        {"--headless --seed -5", "--seed"},
        {"--headless --seed 99999999999999999999", "--seed"},
        {"--headless --seed 12abc", "--seed"},
        {"--headless --screenshot x.png", "--screenshot"},
        {"--headless --screenshot @2", "--screenshot"},
        {"--headless --screenshot x.png@", "--screenshot"},
        {"--headless --screenshot x.png@-1", "--screenshot"},
        {"--headless --seconds 5 --screenshot x.png@6", "--screenshot"},
        {"--headless --autoplay --autoplay-mistakes 2", "--autoplay-mistakes"},
        {"--headless --autoplay --autoplay-mistakes -0.1", "--autoplay-mistakes"},
        {"--headless --autoplay-mistakes 0.5", "--autoplay-mistakes: works only with --autoplay"},
        {"--headless --mash 0", "--mash"},
        {"--headless --mash x", "--mash"},
        {"--headless --data-dir ~", "--data-dir"},
        {"--headless --input ~", "--input"},
        {"--headless --frobnicate", "--frobnicate"},
        {"--headless stray", "stray"},
        {"--headless --fps 30 --fps 60", "--fps: given twice"},
        {"--headless --trace=yes", "--trace: takes no value"},
        {"--fps 30", "--fps: works only with --headless"},
        {"--screenshot a.png@1", "--screenshot: works only with --headless"},
        {"--headless --window 800x600", "--window: works only in the window"},
        {"--headless --fullscreen", "--fullscreen"},
        {"--window 800", "--window"},
        {"--headless --clock yesterday", "--clock"},
        {"--headless --clock 10000-01-01", "--clock"},
        {"--clock 0", "--clock: works only with --headless"},
    };
    for (const Case& c : cases) {
        auto r = ParseOptions(Split(c.args));
        EXPECT_FALSE(r.options) << c.args;
        // On failure both the arguments and the actual message are printed, because every row
        // shares this one check.
        EXPECT_NE(r.error.find(c.mentions), std::string::npos) << c.args << " -> " << r.error;
    }
}
