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
        "v1;20000,food,10,1",           // a field missing
        "v1;20000,food,10,1,2",         // more wins than plays
        "v1;20000,Food,10,1,1",         // not a level name
        "v1;20000,food,-5,1,1",
        "v1;20000,food,10,1,1;20000,food,10,1,1",
        "v1;20000,food,10,1,1;20200,food,10,1,1",  // further apart than the days kept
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

TEST(PlayHistory, APlayInHandCountsItsNotedTimeAtTheNextStartAndWhenTheNextPlayBegins) {
    TestWorld t;
    const int32_t today = PlayHistory::LocalDay(t.clock.now);
    // The window closes 47 s into a game: the last note said 40 s.
    PlayHistory::Begin(*t.store, t.clock, &t.log, "food");
    PlayHistory::Keep(*t.store, t.clock, "food", 40, false);
    EXPECT_EQ(PlayHistory::SecondsPlayedToday(*t.store, t.clock, &t.log), 40);
    t.ReopenStore();
    PlayHistory::SettleOpenPlay(*t.store, t.clock, &t.log);
    EXPECT_EQ(PlayHistory::Load(*t.store, &t.log).days().at(today).at("food"), (PlayHistory::Entry{40, 1, 0}));
    EXPECT_FALSE(t.store->HasKey(PlayHistory::kOpenKey));

    // A won game left during its celebration, then a new one started before anything settled it.
    PlayHistory::Begin(*t.store, t.clock, &t.log, "sizes");
    PlayHistory::Keep(*t.store, t.clock, "sizes", 30, true);
    PlayHistory::Begin(*t.store, t.clock, &t.log, "count");
    PlayHistory::Record(*t.store, t.clock, &t.log, "count", 12, false);
    PlayHistory h = PlayHistory::Load(*t.store, &t.log);
    EXPECT_EQ(h.days().at(today).at("sizes"), (PlayHistory::Entry{30, 1, 1}));
    EXPECT_EQ(h.days().at(today).at("count"), (PlayHistory::Entry{12, 1, 0}));
    EXPECT_EQ(PlayHistory::SecondsPlayedToday(*t.store, t.clock, &t.log), 82);

    // A note that cannot be read costs only itself.
    t.store->SetString(PlayHistory::kOpenKey, "food,-3,1,x");
    PlayHistory::SettleOpenPlay(*t.store, t.clock, &t.log);
    EXPECT_EQ(PlayHistory::Load(*t.store, &t.log).SecondsOn(today), 82);
    EXPECT_TRUE(t.log.errors.empty());
}

TEST(PlayHistory, ForgetEmptiesItButKeepsTheLatestDay) {
    TestWorld t;
    const double start = t.clock.now;
    t.clock.now = start + 3 * 86400.0;
    PlayHistory::Record(*t.store, t.clock, &t.log, "food", 60, true);
    const int32_t later = PlayHistory::Today(*t.store, t.clock);
    PlayHistory::Forget(*t.store);
    EXPECT_TRUE(PlayHistory::Load(*t.store, &t.log).empty());
    t.clock.now = start;  // set back after forgetting: still the later day
    EXPECT_EQ(PlayHistory::Today(*t.store, t.clock), later);
}

TEST(PlayHistory, TotalsAddUpTheChosenDaysAndNamesTheHistoryCannotReadAreNotKept) {
    PlayHistory h;
    h.Add(100, "food", 60, true);
    h.Add(101, "food", 30, false);
    h.Add(107, "food", 10, true);
    h.Add(101, "", 999, true);        // a game type without a name
    h.Add(101, "Food;1", 999, true);  // nothing that could break the stored text
    EXPECT_EQ(h.Totals(101, 107).at("food"), (PlayHistory::Entry{40, 2, 1}));
    EXPECT_EQ(h.Totals(100, 100).at("food"), (PlayHistory::Entry{60, 1, 1}));
    EXPECT_TRUE(h.Totals(102, 106).empty());
    ASSERT_TRUE(PlayHistory::Parse(h.Text()).has_value());
    EXPECT_EQ(PlayHistory::Parse(h.Text())->days(), h.days());
}
