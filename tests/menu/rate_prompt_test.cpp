// The rate prompt: when it shows, what the stars and buttons do, and that it never asks once rated.
#include <gtest/gtest.h>

#include "core/EventsName.h"
#include "engine/event_bus.h"
#include "menu/RatePanel.h"
#include "support/harness.h"

using testsupport::TestWorld;

namespace {

// Builds the rate panel and its five stars by hand, sets the clock and the store, and lets one
// step decide whether the prompt shows. From there the tests call the star and button methods, or
// broadcast the parental check's answer, and read the root's active flag, the opened pages and the
// stored keys. Four keys carry the state from one start to the next: FirstPlay, RateShow, RateGood
// and RateStartTime. Since each RateFixture has its own store, tests that span several starts copy
// the entries across by hand.
constexpr const char* kStore = "market://details?id=com.example.test";

struct RateFixture {
    TestWorld t;
    engine::GameObject* root = nullptr;
    engine::GameObject* lit[5]{};
    engine::Button* rateButton = nullptr;
    RatePanel* panel = nullptr;
    Star* stars = nullptr;

    RateFixture() {
        root = &t.Create("Rate");
        root->SetActive(false);
        auto& row = t.Create("Stars", root);
        for (int i = 0; i < 5; ++i) {
            lit[i] = &t.Create("Lit" + std::to_string(i + 1), &row);
            lit[i]->SetActive(false);
        }
        rateButton = &t.Create("RateButton", root).Add<engine::Button>();
        rateButton->interactable = false;
        // The panel's object is not a child of root, so hiding the prompt leaves this object
        // active and it can still hear the bus.
        panel = &t.Create("RatePanel").Add<RatePanel>();
        panel->_root = root;
        panel->storeUrl = kStore;
        stars = &row.Add<Star>();
        stars->_star1 = lit[0];
        stars->_star2 = lit[1];
        stars->_star3 = lit[2];
        stars->_star4 = lit[3];
        stars->_star5 = lit[4];
        // Star reports to the panel and unlocks the button through these two pointers, so they are
        // set before the first step and before a star is chosen.
        stars->_chek = panel;
        stars->_rate = rateButton;
    }
    void Start() { t.Step(); }
    // Counts each star's own flag, so the result does not depend on whether root is showing.
    int Lit() const {
        int n = 0;
        for (auto* o : lit) n += o->activeSelf() ? 1 : 0;
        return n;
    }
};

// The star test expects this stamp without setting a clock, so the value has to equal the time a
// new TestWorld starts with. It also fits in 32 signed bits, as the casts below require.
constexpr double kNow = 1798000000.0;

}  // namespace

TEST(RatePrompt, WhenTheMenuStartsItAsksOnlyWhenItIsDue) {
    struct Case {
        const char* name;
        int firstPlay, rateShow, rateGood;
        double startTime;  // < 0: absent
        double now;
        bool shown;
        int rateShowAfter;
        double startTimeAfter;  // < 0: still absent
    };
    // The wait must be strictly longer than 86400 seconds: a stamp of kNow - 86400 stays hidden,
    // and kNow - 86401 shows and moves the stamp to kNow. The very first prompt sets RateShow but
    // no stamp. A later one stamps whole seconds, so kNow + 0.75 is stored as kNow. Once RateShow
    // is 1 the score no longer matters, and RateGood at 1 stops the prompt even after ten days.
    std::vector<Case> cases = {
        {"never played", 0, 0, 0, -1, kNow, false, 0, -1},
        {"first score", 1, 0, 0, -1, kNow, true, 1, -1},
        {"first prompt left unanswered", 1, 1, 0, -1, kNow + 0.75, true, 1, kNow},
        {"exactly one day later", 1, 1, 0, kNow - 86400, kNow, false, 1, kNow - 86400},
        {"one second more", 1, 1, 0, kNow - 86401, kNow, true, 1, kNow},
        {"put off, a day later, no score needed", 0, 1, 0, kNow - 90000, kNow, true, 1, kNow},
        {"rated", 1, 1, 1, kNow - 10 * 86400, kNow, false, 1, kNow - 10 * 86400},
    };
    for (auto& c : cases) {
        RateFixture f;
        f.t.clock.now = c.now;
        f.t.store->SetInt("FirstPlay", c.firstPlay);
        // A zero is left out rather than written, so these rows also cover a missing key.
        if (c.rateShow) f.t.store->SetInt("RateShow", c.rateShow);
        if (c.rateGood) f.t.store->SetInt("RateGood", c.rateGood);
        if (c.startTime >= 0) f.t.store->SetInt("RateStartTime", static_cast<int32_t>(c.startTime));
        f.Start();
        SCOPED_TRACE(c.name);
        EXPECT_EQ(f.root->activeSelf(), c.shown);
        EXPECT_EQ(f.t.store->GetInt("RateShow"), c.rateShowAfter);
        EXPECT_EQ(f.t.store->HasKey("RateStartTime"), c.startTimeAfter >= 0);
        if (c.startTimeAfter >= 0) {
            EXPECT_EQ(f.t.store->GetInt("RateStartTime"), static_cast<int32_t>(c.startTimeAfter));
        }
        EXPECT_TRUE(f.t.opener.opened.empty());
    }
}

TEST(RatePrompt, TheLastStarChoiceDecidesWhatTheRateButtonDoes) {
    struct Case {
        std::vector<int> choices;
        bool rates;
    };
    // Pairs such as 5 then 4 show that an earlier five is forgotten: the last choice alone sets
    // the outcome, and only a five rates.
    for (Case c : {Case{{4, 5}, true}, Case{{5, 4}, false}, Case{{5}, true}, Case{{1}, false}, Case{{3, 2}, false}}) {
        RateFixture f;
        f.t.store->SetInt("FirstPlay", 1);
        f.Start();
        ASSERT_TRUE(f.root->activeSelf());
        EXPECT_FALSE(f.rateButton->interactable);
        using Op = void (Star::*)();
        const Op ops[] = {&Star::Star1, &Star::Star2, &Star::Star3, &Star::Star4, &Star::Star5};
        for (int n : c.choices) {
            (f.stars->*ops[n - 1])();
            // The count has to fall as well as rise: after 5 then 4, four stars are lit and the
            // fifth is dark again.
            EXPECT_EQ(f.Lit(), n);
            EXPECT_TRUE(f.lit[n - 1]->activeSelf());
        }
        EXPECT_TRUE(f.rateButton->interactable);
        EXPECT_EQ(f.panel->rate(), c.choices.back());
        EXPECT_EQ(f.panel->chek(), c.rates);
        // Five stars ask the grown-ups' gate; only its pass rates.
        int asked = 0;
        auto& bus = f.t.world().bus();
        engine::Action ear{&asked, "ear", [&asked] { ++asked; }};
        bus.Add(EventName(EventsName::RateRequest), ear);
        f.panel->RateButtonPressed();
        (void)bus.Remove(EventName(EventsName::RateRequest), ear);
        SCOPED_TRACE(c.choices.back());
        // Below five stars the button asks nobody; it closes the prompt at once and puts the
        // question off. With five it sends one request and leaves the prompt up until the answer
        // comes.
        EXPECT_EQ(asked, c.rates ? 1 : 0);
        if (c.rates) {
            EXPECT_TRUE(f.root->activeSelf());
            EXPECT_TRUE(f.t.opener.opened.empty());
            bus.Broadcast(EventName(EventsName::RateGoodResponce));
        }
        EXPECT_FALSE(f.root->activeSelf());
        EXPECT_EQ(f.t.store->GetInt("RateShow"), 1);
        EXPECT_EQ(f.t.store->GetInt("RateGood"), c.rates ? 1 : 0);
        EXPECT_EQ(f.t.opener.opened, c.rates ? std::vector<std::string>{kStore} : std::vector<std::string>{});
        // Rating leaves no stamp, because RateGood alone settles the matter; a lower choice stamps
        // the time of the press.
        EXPECT_EQ(f.t.store->HasKey("RateStartTime"), !c.rates);
        if (!c.rates) {
            EXPECT_EQ(f.t.store->GetInt("RateStartTime"), static_cast<int32_t>(kNow));
        }
    }
}

TEST(RatePrompt, ClosingAndComplainingPutTheQuestionOffAlike) {
    std::map<std::string, engine::KeyValueStore::Value> after[2];
    for (int i = 0; i < 2; ++i) {
        RateFixture f;
        f.t.store->SetInt("FirstPlay", 1);
        f.Start();
        // The clock moves after the prompt has shown, so the stamp checked below can only come
        // from the button press. The half second is cut off: kNow + 12.5 is stored as kNow + 12.
        f.t.clock.now = kNow + 12.5;
        if (i == 0)
            f.panel->ClosePanel();
        else
            f.panel->ComplainButtonPressed();
        EXPECT_FALSE(f.root->activeSelf());
        after[i] = f.t.store->entries();
    }
    // Comparing the whole stores also catches a key that only one of the two buttons would write.
    EXPECT_EQ(after[0], after[1]);
    EXPECT_EQ(std::get<int32_t>(after[0].at("RateStartTime")), static_cast<int32_t>(kNow + 12));
    EXPECT_EQ(std::get<int32_t>(after[0].at("RateShow")), 1);
}

TEST(RatePrompt, APassedParentalCheckRatesEvenWhileThePanelIsHidden) {
    RateFixture f;
    f.Start();
    ASSERT_FALSE(f.root->activeSelf());
    f.t.world().bus().Broadcast(EventName(EventsName::RateGoodResponce));
    EXPECT_EQ(f.t.opener.opened, std::vector<std::string>{kStore});
    EXPECT_EQ(f.t.store->GetInt("RateGood"), 1);
    EXPECT_EQ(f.t.store->GetInt("RateShow"), 1);

    // Rated: neither a score nor the passing days bring the prompt back.
    f.t.store->SetInt("FirstPlay", 1);
    for (double later : {2 * 86400.0, 400 * 86400.0}) {
        RateFixture again;
        again.t.clock.now = kNow + later;
        // Every entry must hold an int32_t, since std::get throws on another type.
        for (auto& [k, v] : f.t.store->entries()) again.t.store->SetInt(k, std::get<int32_t>(v));
        again.Start();
        EXPECT_FALSE(again.root->activeSelf()) << later;
    }
}

// Stored seconds end in January 2038; a put-off question must still wait exactly one day after it,
// and a clock near 1970 must not bring it back early either.
TEST(RatePrompt, APutOffQuestionWaitsOneDayIn1970And2039) {
    const double eras[] = {200000.0 /* 1970 */, 2179000000.0 /* 2039 */, 4102444800.0 /* 2100 */};
    for (double then : eras) {
        SCOPED_TRACE(then);
        std::map<std::string, engine::KeyValueStore::Value> kept = {{"FirstPlay", int32_t{1}}, {"RateShow", int32_t{1}}};
        // One start of the menu at `now` on what the last one left; answers by closing.
        auto ask = [&](double now) {
            RateFixture f;
            for (auto& [k, v] : kept) f.t.store->SetInt(k, std::get<int32_t>(v));
            f.t.clock.now = now;
            f.Start();
            // Read before closing, because ClosePanel hides the root.
            bool shown = f.root->activeSelf();
            if (shown) f.panel->ClosePanel();
            // Taken after the close, so the new stamp reaches the next call; a call that shows
            // nothing must leave the old stamp alone.
            kept = f.t.store->entries();
            return shown;
        };
        EXPECT_TRUE(ask(then));  // never put off before
        EXPECT_FALSE(ask(then + 60));
        EXPECT_FALSE(ask(then + 86400));
        EXPECT_TRUE(ask(then + 86401));  // and puts it off again from then
        EXPECT_FALSE(ask(then + 86401 + 3600));
        // The last put-off was at then + 86401, so this start comes 86402 seconds after it, just
        // past the one-day limit.
        EXPECT_TRUE(ask(then + 2 * 86401 + 1));
    }
}
