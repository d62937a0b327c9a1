// The grown-ups' corner in the real menu scene, over the real store: what it shows of the play
// history for the last 7 and 30 days, the list that scrolls when there are more games than fit,
// and "forget", which asks first.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/content.h"
#include "content/settings.h"
#include "engine/render.h"
#include "engine/text.h"
#include "menu/ParentsCorner.h"
#include "menu/ScrollList.h"
#include "stats/PlayHistory.h"
#include "support/harness.h"

using engine::GameObject;
using testsupport::TestWorld;

namespace {

constexpr double kDay = 86400;

struct Corner {
    TestWorld t{false};
    const double now = t.clock.now;

    Corner() {
        content::AddSprites(t.sprites);
        content::SetCurrentSettings(content::Settings{});
        content::RegisterScenes(t.world());
        t.store->SetInt("IsPrivacyAgree", 1);
        t.store->SetInt("RateGood", 1);  // no rate prompt in the way
    }
    // A play that ended `daysAgo` days back (the clock set to then).
    void Played(int daysAgo, const std::string& game, int seconds, bool won) {
        t.clock.now = now - daysAgo * kDay;
        PlayHistory::Record(*t.store, t.clock, &t.log, game, seconds, won);
        t.clock.now = now;
    }
    // The menu, and the corner through the padlock and a grown-up's year.
    void Open() {
        t.world().LoadScene(0);
        t.Step();
        t.StepSeconds(0.5f);
        Tap("Menu/MenuPanel/StartPage/Parents");
        t.StepSeconds(0.5f);
        for (char d : std::string("1980")) Tap(std::string("ParentControl/Gate/Card/Pad/Key") + d);
        t.StepSeconds(0.5f);
        ASSERT_TRUE(Get("Corner/Page").activeInHierarchy());
    }
    GameObject& Get(const std::string& path) {
        GameObject* o = t.world().Find(path);
        EXPECT_NE(o, nullptr) << path;
        return *o;
    }
    void Tap(const std::string& path) { t.Tap(Get(path).Position().xy()); }
    ParentsCorner& corner() { return *t.world().FindComponent<ParentsCorner>(); }
    std::string Text(const std::string& path) { return Get(path).Get<engine::TextBox>()->text(); }

    // The rows shown, top to bottom: "game minutes played won".
    std::vector<std::string> Rows() {
        std::vector<std::string> out;
        for (GameObject* r : corner()._list->rows()) {
            const std::string p = r->Path();
            out.push_back(r->name + " " + Text(p + "/Minutes") + " " + Text(p + "/Played") + " " + Text(p + "/Won"));
        }
        return out;
    }
    int BarsShown() {
        int n = 0;
        for (const ParentsCorner::Bar& b : corner()._bars) n += b.bar->activeInHierarchy() ? 1 : 0;
        return n;
    }
};

}  // namespace

TEST(Corner, ShowsTheLastSevenOrThirtyDaysPerDayAndPerGame) {
    Corner c;
    // Oldest first: a clock set back would count a play on the latest day seen.
    c.Played(40, "patches", 300, true);  // older than either chart
    c.Played(20, "room", 300, true);
    c.Played(3, "count", 1200, true);
    c.Played(0, "food", 600, true);
    c.Played(0, "food", 90, false);
    c.Played(0, "sizes", 29, true);
    c.Open();

    // The week: the most played first; plays that ended, and wins.
    EXPECT_EQ(c.Rows(), (std::vector<std::string>{"Count 20 min 1 1", "Food 12 min 2 1", "Sizes <1 min 1 1"}));
    EXPECT_EQ(c.BarsShown(), 2);
    const ParentsCorner::Bar& today = c.corner()._bars.back();
    const ParentsCorner::Bar& threeAgo = c.corner()._bars[ParentsCorner::kMonthDays - 4];
    // 20 minutes is the tallest day, so the scale line says 20 and today (12 min) is 0.6 of it.
    EXPECT_EQ(c.Text("Corner/Page/Card/Chart/Scale"), "20 min");
    EXPECT_NEAR(threeAgo.bar->localScale.y, c.corner()._chartHeight, 0.01f);
    EXPECT_NEAR(today.bar->localScale.y, c.corner()._chartHeight * 719 / 1200, 0.01f);
    EXPECT_EQ(today.minutes->text(), "12");
    EXPECT_EQ(today.date->text(), std::to_string(ParentsCorner::DayOfMonth(PlayHistory::LocalDay(c.now))));
    EXPECT_FALSE(c.Get("Corner/Page/Card/NothingYet").activeSelf());

    // The month brings in the room, twenty days back; the bars lose their numbers.
    c.Tap("Corner/Page/Card/Month");
    EXPECT_EQ(c.Rows().size(), 4u);
    EXPECT_EQ(c.Rows()[2], "Room 5 min 1 1");
    EXPECT_EQ(c.BarsShown(), 3);
    EXPECT_FALSE(today.minutes->gameObject().activeSelf());
    c.Tap("Corner/Page/Card/Week");
    EXPECT_EQ(c.Rows().size(), 3u);
    EXPECT_TRUE(c.t.opener.opened.empty());
}

TEST(Corner, MoreGamesThanFitScrollUnderAFinger) {
    Corner c;
    const char* games[] = {"food", "sizes", "count", "room", "patches", "fridge", "kitchen"};
    int seconds = 700;
    for (const char* g : games) c.Played(0, g, seconds -= 60, true);
    c.Open();
    ScrollList& list = *c.corner()._list;
    ASSERT_EQ(list.rows().size(), 7u);
    auto shown = [&] {
        int n = 0;
        for (GameObject* r : list.rows()) n += r->activeSelf() ? 1 : 0;
        return n;
    };
    EXPECT_EQ(shown(), 4);
    EXPECT_TRUE(list.rows().front()->activeSelf());
    EXPECT_FALSE(list.rows().back()->activeSelf());
    ASSERT_NE(list.thumb, nullptr);
    EXPECT_TRUE(list.thumb->activeSelf());

    // Dragged all the way up: the last rows come into the window, and no further.
    GameObject& window = c.Get("Corner/Page/Card/Games/Window");
    c.t.Drag(window.Position().xy(), window.Position().xy() + engine::Vec2{0, 2000}, 8);
    EXPECT_FLOAT_EQ(list.scroll(), list.overflow());
    EXPECT_EQ(shown(), 4);
    EXPECT_FALSE(list.rows().front()->activeSelf());
    EXPECT_TRUE(list.rows().back()->activeSelf());
}

TEST(Corner, ForgetAsksFirstAndOnlyYesClearsTheHistory) {
    Corner c;
    c.Played(2, "sizes", 300, false);
    c.Played(0, "food", 300, true);
    c.Open();
    const std::string kept = c.t.store->GetString(PlayHistory::kKey);

    c.Tap("Corner/Page/Card/Forget");
    c.t.StepSeconds(0.5f);
    ASSERT_TRUE(c.Get("Corner/Ask").activeInHierarchy());
    c.Tap("Corner/Ask/Card/Keep");
    EXPECT_FALSE(c.Get("Corner/Ask").activeInHierarchy());
    EXPECT_EQ(c.t.store->GetString(PlayHistory::kKey), kept);
    EXPECT_EQ(c.Rows().size(), 2u);

    c.Tap("Corner/Page/Card/Forget");
    c.t.StepSeconds(0.5f);
    c.Tap("Corner/Ask/Card/Forget");
    EXPECT_FALSE(c.Get("Corner/Ask").activeInHierarchy());
    EXPECT_FALSE(c.t.store->HasKey(PlayHistory::kKey));
    EXPECT_TRUE(c.Rows().empty());
    EXPECT_EQ(c.BarsShown(), 0);
    EXPECT_TRUE(c.Get("Corner/Page/Card/NothingYet").activeSelf());
    EXPECT_TRUE(c.Get("Corner/Page").activeInHierarchy()) << "the corner stays open";
}

TEST(Corner, MinutesAndDatesReadAsAGrownUpExpects) {
    struct Case {
        int32_t seconds;
        const char* text;
    };
    for (Case k : {Case{0, ""}, Case{29, "<1 min"}, Case{30, "1 min"}, Case{89, "1 min"}, Case{90, "2 min"},
                   Case{3600, "60 min"}})
        EXPECT_EQ(ParentsCorner::Minutes(k.seconds, "min"), k.text) << k.seconds;
    EXPECT_EQ(ParentsCorner::DayOfMonth(0), 1);       // 1970-01-01
    EXPECT_EQ(ParentsCorner::DayOfMonth(59), 1);      // 1970-03-01
    EXPECT_EQ(ParentsCorner::DayOfMonth(20811), 24);  // 2026-12-24
    EXPECT_EQ(ParentsCorner::DayOfMonth(25202), 1);   // 2039-01-01
}
