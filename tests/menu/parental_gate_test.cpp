// The parental gate: typing a year of birth, judging it, and telling the requester on success.
#include <gtest/gtest.h>

#include "core/EventsName.h"
#include "engine/event_bus.h"
#include "menu/ParentControlManager.h"
#include "support/harness.h"

using engine::EventBus;
using testsupport::TestWorld;

namespace {

// Hears the gate's four success events, and notes whether the panel was still shown then.
struct Ear {
    // The events in the order they came, so a test can also notice one sent twice.
    std::vector<std::string> heard;
    // Runs parallel to heard: entry i tells whether the panel was active when event i arrived.
    std::vector<bool> panelShown;
    // Set by the fixture once the panel exists; while it is null the panel counts as not shown.
    engine::GameObject* panel = nullptr;
    std::vector<std::string> names{EventName(EventsName::GoodPolicy), EventName(EventsName::GoodTerms),
                                   EventName(EventsName::RateGoodResponce), EventName(EventsName::ParentOpen)};
    EventBus& bus;
    explicit Ear(EventBus& bus) : bus(bus) {
        for (auto& n : names)
            bus.Add(n, {this, n, [this, n] {
                                             heard.push_back(n);
                                             panelShown.push_back(panel && panel->activeSelf());
                                         }});
    }
    // Removes the entries by owner and name, with an empty callback in place of the original. The
    // callbacks hold this, so they must not stay on the bus after the Ear is gone.
    ~Ear() {
        for (auto& n : names) (void)bus.Remove(n, {this, n, {}});
    }
};

struct GateFixture {
    TestWorld t;
    engine::GameObject* panel = nullptr;
    engine::TextLabel* label = nullptr;
    ParentControlManager* gate = nullptr;
    // Declared after the world, so it is destroyed first and can still reach the bus to remove its
    // listeners.
    Ear ear{t.world().bus()};

    explicit GateFixture(int32_t earliest = 1900, int32_t threshold = 17) {
        // A fixed current year keeps the expected ages the same whenever the tests run.
        t.clock.year = 2026;
        panel = &t.Create("Gate");
        // The gate starts closed, so a panel found active later was opened by a request.
        panel->SetActive(false);
        label = &t.Create("Label", panel).Add<engine::TextLabel>();
        gate = &t.Create("ParentControl").Add<ParentControlManager>();
        gate->_parentControl = panel;
        gate->InputLabel = label;
        gate->earliestYear = earliest;
        gate->ageThreshold = threshold;
        ear.panel = panel;
        t.Step();
    }
    // Presses one key per character and turns it into its digit, so the string may hold digits
    // only.
    void Type(const std::string& digits) {
        for (char c : digits) gate->ButtonClick(c - '0');
    }
    void Broadcast(EventsName e) { t.world().bus().Broadcast(EventName(e)); }
};

}  // namespace

// The first 0 leaves the value at 0 and the label empty. The keys 1, 9 and 8 then make 198, one
// digit short of being judged.
TEST(ParentalGate, ALeadingZeroNeverStaysOnTheLabel) {
    GateFixture f;
    f.Broadcast(EventsName::CheckPolicy);
    f.Type("0");
    EXPECT_EQ(f.label->text(), "");
    EXPECT_EQ(f.gate->year(), 0);
    f.Type("1");
    EXPECT_EQ(f.label->text(), "1");
    f.Type("98");
    EXPECT_EQ(f.label->text(), "198");
    EXPECT_TRUE(f.ear.heard.empty()) << "four keys pressed, but only three digits count";
}

// A year passes if it is later than the earliest year and the age, 2026 minus the year, is above
// the threshold. 2008 gives 18 and passes, 2009 gives 17 and fails; with a threshold of 0 even
// 2025 passes, with an age of 1.
TEST(ParentalGate, JudgesTheYearAtTheFourthDigit) {
    struct Case {
        int32_t earliest, threshold;
        const char* typed;
        bool passes;
    };
    // The current year is 2026.
    for (Case c : {Case{1900, 17, "2008", true}, Case{1900, 17, "1901", true}, Case{1900, 17, "1975", true},
                   Case{1900, 17, "2009", false},  // exactly the threshold
                   Case{1900, 17, "1900", false},  // exactly the earliest year
                   Case{1900, 17, "1899", false}, Case{1900, 17, "2026", false},  // the current year
                   Case{1900, 17, "2031", false}, Case{1900, 17, "9999", false},
                   Case{2008, 17, "2008", false},  // old enough, but not later than the earliest year
                   Case{2007, 17, "2008", true}, Case{1900, 0, "2025", true}}) {
        GateFixture f(c.earliest, c.threshold);
        f.Broadcast(EventsName::CheckTerms);
        // The fourth digit triggers the judgement by itself; there is no confirm key to press.
        f.Type(c.typed);
        SCOPED_TRACE(std::string(c.typed) + " earliest " + std::to_string(c.earliest) + " threshold " +
                     std::to_string(c.threshold));
        EXPECT_EQ(f.ear.heard, c.passes ? std::vector<std::string>{"GoodTerms"} : std::vector<std::string>{});
        EXPECT_FALSE(f.panel->activeSelf()) << "passed or not, the gate goes back to what asked";
        EXPECT_EQ(f.label->text(), "") << "every judged attempt starts over";
        EXPECT_EQ(f.gate->year(), 0);
        if (c.passes) {
            // The success event goes out before the panel is hidden, so listeners run while the
            // gate is still on screen.
            EXPECT_EQ(f.ear.panelShown, std::vector<bool>{true}) << "heard while the panel is still shown";
        }
    }
}

TEST(ParentalGate, EachRequestSendsItsOwnSuccessEvent) {
    struct Case {
        EventsName request;
        const char* success;
        TypeCheck check;
    };
    for (Case c : {Case{EventsName::CheckPolicy, "GoodPolicy", TypeCheck::policy},
                   Case{EventsName::CheckTerms, "GoodTerms", TypeCheck::terms},
                   Case{EventsName::RateRequest, "RateGoodResponce", TypeCheck::rateUs}}) {
        GateFixture f;
        f.Broadcast(c.request);
        EXPECT_TRUE(f.panel->activeSelf());
        EXPECT_EQ(f.gate->currentCheck(), c.check);
        f.Type("1980");
        EXPECT_EQ(f.ear.heard, std::vector<std::string>{c.success});
        EXPECT_FALSE(f.panel->activeSelf());
    }
}

// Only the purpose is replaced; the 19 typed under the first request stays and is completed to
// 1980. The success event belongs to the later request, and none is sent for the policy.
TEST(ParentalGate, ARequestWhileOpenChangesThePurpose) {
    GateFixture f;
    f.Broadcast(EventsName::CheckPolicy);
    f.Type("19");
    f.gate->PrepareForRateUs();  // the grown-ups control
    f.Type("80");
    EXPECT_EQ(f.ear.heard, std::vector<std::string>{"RateGoodResponce"});
}

TEST(ParentalGate, ThePadlockLeadsToTheGrownUpsCornerAndNothingElse) {
    GateFixture f;
    f.gate->PrepareForParents();
    EXPECT_TRUE(f.panel->activeSelf());
    f.Type("2020");  // too young: nothing
    EXPECT_TRUE(f.ear.heard.empty());
    // The failed attempt closed the gate and cleared the digits, so it has to be opened again
    // before the next year is typed.
    f.gate->PrepareForParents();
    f.Type("1980");
    EXPECT_EQ(f.ear.heard, std::vector<std::string>{"ParentOpen"});
}

// Hiding the panel from outside judges nothing and clears nothing. The 19 is completed by 7 and 5
// to 1975, and the success event is that of the request which reopened the gate, not of the first.
TEST(ParentalGate, DigitsStayAcrossAClose) {
    GateFixture f;
    f.Broadcast(EventsName::CheckTerms);
    f.Type("19");
    f.panel->SetActive(false);  // the close control
    f.t.Step();
    f.Broadcast(EventsName::RateRequest);
    EXPECT_TRUE(f.panel->activeSelf());
    EXPECT_EQ(f.label->text(), "19");
    f.Type("7");
    EXPECT_EQ(f.label->text(), "197");
    f.Type("5");
    EXPECT_EQ(f.ear.heard, std::vector<std::string>{"RateGoodResponce"});
}

TEST(ParentalGate, ListensOnlyWhileActiveAndOnlyOnce) {
    GateFixture f;
    auto& gateObj = f.gate->gameObject();
    gateObj.SetActive(false);
    f.Broadcast(EventsName::CheckTerms);
    EXPECT_FALSE(f.panel->activeSelf()) << "an inactive gate does not open";
    // The gate was the sole listener for this request, so once it is inactive the bus has no entry
    // left under that name.
    EXPECT_FALSE(f.t.world().bus().HasEntry("CheckTerms"));

    gateObj.SetActive(true);
    // Coming back must register the gate once; a leftover from before would make this count 2.
    EXPECT_EQ(f.t.world().bus().ListenerCount("CheckTerms"), 1u);
    f.Broadcast(EventsName::CheckTerms);
    f.Type("1980");
    EXPECT_EQ(f.ear.heard, std::vector<std::string>{"GoodTerms"});
}

TEST(ParentalGate, KeysOtherThanDigitsAreIgnored) {
    GateFixture f;
    f.Broadcast(EventsName::CheckPolicy);
    f.Type("19");
    // Values above 9 and below 0 are dropped whole: neither the label nor the number changes, so
    // 80 still completes 1980.
    for (int32_t bad : {10, 99, -1, 12345})
        f.gate->ButtonClick(bad);
    EXPECT_EQ(f.label->text(), "19");
    f.Type("80");
    EXPECT_EQ(f.ear.heard, std::vector<std::string>{"GoodPolicy"});
}
