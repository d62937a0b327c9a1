// The headless run's clock: the times --clock and the input script take, and a set clock that
// moves with game time, whatever year it is set to.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/headless/run_clock.h"

using platform::ParseClockTime;
using platform::RunClock;

TEST(RunClock, ReadsSecondsAndUtcDates) {
    struct Case {
        const char* text;
        double seconds;
    };
    const Case cases[] = {
        {"0", 0},
        {"1798000000", 1798000000},
        {"-86400.5", -86400.5},
        {"1970-01-01", 0},
        {"1969-12-31T23:59:59", -1},
        {"2038-01-19T03:14:08", 2147483648.0},  // one past what 32 bits of seconds hold
        {"2039-01-01", 2177452800.0},
        {"2000-02-29T12:30", 951827400.0},
        {"0001-01-01", platform::kEarliestClock},
        {"9999-12-31T23:59:59", platform::kLatestClock},
    };
    for (const Case& c : cases) {
        auto t = ParseClockTime(c.text);
        ASSERT_TRUE(t) << c.text;
        EXPECT_EQ(*t, c.seconds) << c.text;
    }
    for (const char* bad : {"", "soon", "1e300", "nan", "0x10", "2039-1-1", "2039-13-01", "2039-02-29", "1900-02-29",
                            "2039-01-01T24:00", "2039-01-01T12", "2039-01-01 12:00", "2039-01-01T12:00:00Z",
                            "0000-12-31", "-62135596801", "253402300800"})
        EXPECT_FALSE(ParseClockTime(bad)) << bad;
}

TEST(RunClock, OnceSetItMovesWithGameTimeOnly) {
    RunClock clock;
    EXPECT_FALSE(clock.set());
    clock.Set(100, 2.0);
    EXPECT_EQ(clock.UtcNow(), 100);
    clock.Advance(12.5);
    EXPECT_EQ(clock.UtcNow(), 110.5);
    clock.Set(-50, 12.5);  // turned back in the middle of the run
    clock.Advance(13.5);
    EXPECT_EQ(clock.UtcNow(), -49);
}

TEST(RunClock, TellsTheYearAtEitherEndOfTime) {
    // The local year, in a zone far enough from UTC to move New Year's Eve into the next year.
    const char* before = std::getenv("TZ");
    const std::string saved = before ? before : "";
    setenv("TZ", "UTC-14", 1);
    tzset();
    struct Case {
        const char* when;
        int year;
    };
    const Case cases[] = {
        {"1969-12-31T12:00", 1970}, {"2038-12-31T12:00", 2039}, {"2039-06-01", 2039},
        {"0001-01-01", 1},          {"9999-12-31T09:00", 9999},
    };
    for (const Case& c : cases) {
        RunClock clock;
        clock.Set(*ParseClockTime(c.when), 0);
        EXPECT_EQ(clock.LocalYear(), c.year) << c.when;
    }
    if (before)
        setenv("TZ", saved.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}
