// The play-time limit's rules, on the real file store in a folder and a clock the test moves:
// what the limit is, how the day's and the sitting's counts grow, survive a restart and start
// anew, what a clock set back does, and how long a grown-up's "open" lasts.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "core/PlayLimit.h"
#include "engine/store.h"
#include "support/harness.h"

namespace {

constexpr double kDay = 86400;

struct Family {
    testsupport::TempDir dir;
    testsupport::FixedClock clock{2026, 1798000000.0};
    std::unique_ptr<engine::KeyValueStore> store;

    Family() { Restart(); }
    // The game closed and opened again: the store read back from its folder, a new sitting.
    void Restart() {
        store.reset();
        store = std::make_unique<engine::KeyValueStore>(std::make_unique<engine::FileStoreBackend>(dir.path()));
        store->SetInt(PlayLimit::kSittingCounterKey, store->GetInt(PlayLimit::kSittingCounterKey, 0) + 1);
    }
    PlayLimit Limit(int starting = 0) { return PlayLimit(*store, clock, starting); }
    void Play(int seconds) { Limit().CountPlay(seconds); }
};

}  // namespace

TEST(PlayLimit, TheGrownUpsChoiceHoldsOverTheStartingValue) {
    struct Case {
        int starting;
        int chosen;  // -1: nobody chose yet
        int minutes;
    } cases[] = {
        {0, -1, 0},   // nothing set: no limit
        {10, -1, 10}, // settings.txt starts it
        {7, -1, 0},   // a starting value that is no choice is none
        {10, 30, 30}, // the grown-up's choice wins
        {10, 0, 0},   // even when it is "off"
        {0, 45, 45},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "starting " << c.starting << ", chosen " << c.chosen);
        Family f;
        if (c.chosen >= 0) {
            EXPECT_TRUE(f.Limit().Choose(c.chosen, PlayLimit::Per::Day));
        }
        EXPECT_EQ(f.Limit(c.starting).Minutes(), c.minutes);
        f.Restart();
        EXPECT_EQ(f.Limit(c.starting).Minutes(), c.minutes) << "after a restart";
    }

    Family f;
    EXPECT_FALSE(f.Limit().Choose(25, PlayLimit::Per::Day)) << "only the offered minutes";
    EXPECT_FALSE(f.Limit().chosen());
    f.store->SetInt(PlayLimit::kMinutesKey, 25);  // an edited store
    EXPECT_EQ(f.Limit(10).Minutes(), 0);
}

TEST(PlayLimit, TheDaysCountReachesTheLimitAndSurvivesARestart) {
    Family f;
    f.Limit().Choose(10, PlayLimit::Per::Day);
    f.Play(599);
    EXPECT_FALSE(f.Limit().Reached());
    f.Play(1);
    EXPECT_TRUE(f.Limit().Reached());
    EXPECT_EQ(f.Limit().SecondsToday(), 600);

    f.Restart();
    EXPECT_EQ(f.Limit().SecondsToday(), 600);
    EXPECT_TRUE(f.Limit().Reached()) << "closing and opening the game does not give more time";

    f.Limit().Choose(0, PlayLimit::Per::Day);
    EXPECT_FALSE(f.Limit().Reached()) << "switched off";
    f.Limit().Choose(15, PlayLimit::Per::Day);
    EXPECT_FALSE(f.Limit().Reached()) << "a longer limit leaves time";
}

TEST(PlayLimit, AClockSetBackStaysOnTheLatestDayAndANewDayStartsAnew) {
    Family f;
    f.Limit().Choose(10, PlayLimit::Per::Day);
    f.Play(600);
    const double today = f.clock.now;

    for (double back : {3600.0, kDay, 30 * kDay, today + 1e9 /* before 1970 */}) {
        SCOPED_TRACE(back);
        f.clock.now = today - back;
        EXPECT_EQ(f.Limit().SecondsToday(), 600);
        EXPECT_TRUE(f.Limit().Reached());
    }

    f.clock.now = today + kDay;  // the next morning
    EXPECT_EQ(f.Limit().SecondsToday(), 0);
    EXPECT_FALSE(f.Limit().Reached());
    f.Play(30);

    // Back to yesterday's date: still the new day, with its own count.
    f.clock.now = today;
    EXPECT_EQ(f.Limit().SecondsToday(), 30);
    EXPECT_FALSE(f.Limit().Reached());
}

TEST(PlayLimit, PerSittingCountsFromEachStartAndFromEachNewDay) {
    Family f;
    f.Limit().Choose(10, PlayLimit::Per::Session);
    f.Play(600);
    EXPECT_TRUE(f.Limit().Reached());

    f.Restart();  // the next sitting
    EXPECT_EQ(f.Limit().SecondsThisSitting(), 0);
    EXPECT_EQ(f.Limit().SecondsToday(), 600) << "the day's count goes on beside it";
    EXPECT_FALSE(f.Limit().Reached());
    f.Play(400);
    EXPECT_FALSE(f.Limit().Reached());

    // The game left open past midnight: a new day is a new sitting too.
    f.Play(200);
    EXPECT_TRUE(f.Limit().Reached());
    f.clock.now += kDay;
    EXPECT_FALSE(f.Limit().Reached());
    EXPECT_EQ(f.Limit().SecondsThisSitting(), 0);

    // Switching to per day measures the day's count.
    f.Play(120);
    f.Limit().Choose(10, PlayLimit::Per::Day);
    EXPECT_EQ(f.Limit().SecondsCounted(), 120);
}

TEST(PlayLimit, AGrownUpOpensTheBoardForTheRestOfTheDayOrSitting) {
    Family f;
    f.Limit().Choose(10, PlayLimit::Per::Day);
    f.Play(600);
    f.Limit().OpenForNow();
    EXPECT_FALSE(f.Limit().Reached());
    f.Play(3000);
    f.Restart();
    EXPECT_FALSE(f.Limit().Reached()) << "open for the rest of the day, restarts included";

    f.clock.now += kDay;
    f.Play(600);
    EXPECT_TRUE(f.Limit().Reached()) << "yesterday's opening does not carry over";

    Family s;
    s.Limit().Choose(10, PlayLimit::Per::Session);
    s.Play(600);
    s.Limit().OpenForNow();
    EXPECT_FALSE(s.Limit().Reached());
    s.Restart();
    s.Play(600);
    EXPECT_TRUE(s.Limit().Reached()) << "per sitting, an opening lasts that sitting";
}

TEST(PlayLimit, CountsStayInRange) {
    Family f;
    f.store->SetInt(PlayLimit::kDayKey, PlayLimit::LocalDay(f.clock.now));
    f.store->SetInt(PlayLimit::kDaySecondsKey, 2147483647);
    f.Limit().CountPlay(5);
    EXPECT_EQ(f.Limit().SecondsToday(), 2147483647);
    f.store->SetInt(PlayLimit::kDaySecondsKey, -50);  // an edited store
    EXPECT_EQ(f.Limit().SecondsToday(), 0);

    EXPECT_EQ(PlayLimit::LocalDay(-1e18), 0);
    EXPECT_EQ(PlayLimit::LocalDay(std::nan("")), 0);
    EXPECT_GT(PlayLimit::LocalDay(1e300), PlayLimit::LocalDay(f.clock.now));
    EXPECT_EQ(PlayLimit::LocalDay(f.clock.now + kDay) - PlayLimit::LocalDay(f.clock.now), 1);
}
