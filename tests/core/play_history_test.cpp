// The play history of the grown-ups' corner: what it keeps per day and game, for how long, that it
// survives a restart, that a clock set back never gives a fresh day, and that a damaged copy is set
// aside without stopping play.
#include <gtest/gtest.h>

#include "engine/store.h"
#include "stats/PlayHistory.h"
#include "support/harness.h"

using testsupport::TestWorld;

TEST(PlayHistory, KeepsSecondsPlaysAndWinsPerDayAndGameAcrossARestart) {
    TestWorld t;
    PlayHistory::Record(*t.store, t.clock, &t.log, "food", 95, true);
    PlayHistory::Record(*t.store, t.clock, &t.log, "food", 30, false);
    PlayHistory::Record(*t.store, t.clock, &t.log, "sizes", 61, true);
    t.ReopenStore();
    PlayHistory h = PlayHistory::Load(*t.store, &t.log);
    int32_t today = PlayHistory::LocalDay(t.clock.now);
    ASSERT_EQ(h.days().size(), 1u);
    const PlayHistory::Day& day = h.days().at(today);
    EXPECT_EQ(day.at("food"), (PlayHistory::Entry{125, 2, 1}));
    EXPECT_EQ(day.at("sizes"), (PlayHistory::Entry{61, 1, 1}));
    EXPECT_EQ(h.SecondsOn(today), 186);
    EXPECT_TRUE(t.log.errors.empty());
}

TEST(PlayHistory, KeepsNinetyDaysAndAClockSetBackStaysOnTheLatestDay) {
    TestWorld t;
    const double start = t.clock.now;
    for (int d = 0; d < 100; ++d) {
        t.clock.now = start + d * 86400.0;
        PlayHistory::Record(*t.store, t.clock, &t.log, "count", 60, true);
    }
    PlayHistory h = PlayHistory::Load(*t.store, &t.log);
    EXPECT_EQ(h.days().size(), static_cast<size_t>(PlayHistory::kKeepDays));
    int32_t last = PlayHistory::LocalDay(start + 99 * 86400.0);
    EXPECT_EQ(h.days().rbegin()->first, last);
    EXPECT_EQ(h.days().begin()->first, last - PlayHistory::kKeepDays + 1);

    // Back a week: the play still counts for the latest day seen.
    t.clock.now = start + 92 * 86400.0;
    PlayHistory::Record(*t.store, t.clock, &t.log, "count", 60, false);
    h = PlayHistory::Load(*t.store, &t.log);
    EXPECT_EQ(h.SecondsOn(last), 120);
    EXPECT_EQ(PlayHistory::Today(*t.store, t.clock), last);
}

TEST(PlayHistory, ADamagedOrOversizedHistoryIsSetAsideWithOneErrorLine) {
    const std::string cases[] = {
        "garbage",
        "v1;20000 food 10 1",           // a field missing
        "v1;20000 food 10 1 2",         // more wins than plays
        "v1;20000 Food 10 1 1",         // not a level name
        "v1;20000 food -5 1 1",
        "v1;20000 food 10 1 1;20000 food 10 1 1",
        "v1;20000 food 10 1 1;20200 food 10 1 1",  // further apart than the days kept
        std::string("v1").append(PlayHistory::kMaxBytes, ';'),
    };
    for (const std::string& bad : cases) {
        SCOPED_TRACE(bad.substr(0, 60));
        TestWorld t;
        t.store->SetString(PlayHistory::kKey, bad);
        PlayHistory h = PlayHistory::Load(*t.store, &t.log);
        EXPECT_TRUE(h.empty());
        EXPECT_EQ(t.log.errors.size(), 1u);
        EXPECT_FALSE(t.store->HasKey(PlayHistory::kKey));
        EXPECT_EQ(t.store->GetString(PlayHistory::kBadKey), bad.substr(0, PlayHistory::kMaxBytes));
        // Play goes on and is kept again.
        PlayHistory::Record(*t.store, t.clock, &t.log, "food", 10, true);
        EXPECT_EQ(PlayHistory::Load(*t.store, &t.log).SecondsOn(PlayHistory::LocalDay(t.clock.now)), 10);
        EXPECT_EQ(t.log.errors.size(), 1u);
    }
}
