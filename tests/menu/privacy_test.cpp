// The consent block: when it covers the menu, what accepting stores, and the two page links.
#include <gtest/gtest.h>

#include "core/EventsName.h"
#include "engine/event_bus.h"
#include "menu/LockPrivacy.h"
#include "support/harness.h"

using testsupport::TestWorld;

namespace {

// Drives the consent block through stored values, its click methods and bus events, then reads the
// outcome from the block's active flag, the store and the list of opened pages. PrivacyFixture
// only registers a scene: block and lock stay null until Start loads it and steps once, so a test
// fills the store before Start. Restart reopens the store and loads the scene again, which shows
// what an earlier acceptance left behind. The link tests broadcast the gate's success events
// themselves instead of passing a real gate.
constexpr const char* kPolicy = "https://example.test/privacy-policy";
constexpr const char* kTerms = "https://example.test/tou";

// A scene with the consent block, so that a restart can be played by loading it again.
struct PrivacyFixture {
    TestWorld t;
    LockPrivacy* lock = nullptr;
    engine::GameObject* block = nullptr;

    PrivacyFixture() {
        // The lambda holds this, so the fixture must not be copied or moved. Each load overwrites
        // block and lock, and a pointer copied before Restart still refers to the earlier scene's
        // object.
        t.world().RegisterScene(0, [this](engine::World& w) {
            block = &w.Create("Block");
            lock = &w.Create("Privacy").Add<LockPrivacy>();
            lock->Block = block;
            lock->policyUrl = kPolicy;
            lock->termsUrl = kTerms;
        });
    }
    void Start() {
        t.world().LoadScene(0);
        t.Step();
    }
    void Restart() {
        t.ReopenStore();
        Start();
    }
};

}  // namespace

TEST(Privacy, TheBlockShowsUntilTheCurrentPolicyIsAccepted) {
    struct Case {
        int agree, local, serv;  // -1: absent
        bool shown;
    };
    // Only an agree value of exactly 1 counts, so 2 and -5 still show the block. With agree at 1,
    // a local version below the served one asks again: 1 against 2 shows, while 2 against 2 and 3
    // against 2 stay hidden. A missing version counts as 0, so an absent local against 1 shows.
    for (Case c : {Case{-1, -1, -1, true}, Case{1, -1, -1, false}, Case{0, 0, 0, true}, Case{2, 0, 0, true},
                   Case{-5, 0, 0, true}, Case{1, 1, 2, true}, Case{1, 2, 2, false}, Case{1, 3, 2, false},
                   Case{1, -1, 1, true}}) {
        PrivacyFixture f;
        if (c.agree != -1) f.t.store->SetInt("IsPrivacyAgree", c.agree);
        if (c.local != -1) f.t.store->SetInt("PrivacyAgreeLocalVer", c.local);
        if (c.serv != -1) f.t.store->SetInt("PrivacyAgreeServVer", c.serv);
        f.Start();
        EXPECT_EQ(f.block->activeSelf(), c.shown) << "agree " << c.agree << " local " << c.local << " serv " << c.serv;
    }
}

TEST(Privacy, AcceptingHidesTheBlockForGood) {
    PrivacyFixture f;
    f.Start();
    ASSERT_TRUE(f.block->activeSelf());
    f.lock->ClickYes();
    EXPECT_FALSE(f.block->activeSelf());
    EXPECT_EQ(f.t.store->GetInt("IsPrivacyAgree"), 1);
    EXPECT_TRUE(f.t.store->HasKey("PrivacyAgreeLocalVer"));
    // The fallback 9 tells a stored 0 from a missing key: with no served version in the store,
    // accepting still writes version 0.
    EXPECT_EQ(f.t.store->GetInt("PrivacyAgreeLocalVer", 9), 0);
    f.Restart();
    EXPECT_FALSE(f.block->activeSelf());
    EXPECT_TRUE(f.t.opener.opened.empty());
}

TEST(Privacy, ANewerPolicyAsksAgainAndAcceptingRecordsItsVersion) {
    PrivacyFixture f;
    f.t.store->SetInt("IsPrivacyAgree", 1);
    f.t.store->SetInt("PrivacyAgreeLocalVer", 1);
    f.t.store->SetInt("PrivacyAgreeServVer", 2);
    f.Start();
    ASSERT_TRUE(f.block->activeSelf());
    f.lock->ClickYes();
    EXPECT_EQ(f.t.store->GetInt("PrivacyAgreeLocalVer"), 2);
    f.Restart();
    EXPECT_FALSE(f.block->activeSelf());
}

TEST(Privacy, LinksAskTheGateAndOnlyItsPassOpensThePages) {
    PrivacyFixture f;
    f.Start();
    std::vector<std::string> asked;
    auto& bus = f.t.world().bus();
    // Both ears refer to the local list, which is destroyed before the fixture's bus, so they are
    // taken off again right after the clicks.
    engine::Action policyEar{&asked, "policy", [&asked] { asked.push_back("CheckPolicy"); }};
    engine::Action termsEar{&asked, "terms", [&asked] { asked.push_back("CheckTerms"); }};
    bus.Add(EventName(EventsName::CheckPolicy), policyEar);
    bus.Add(EventName(EventsName::CheckTerms), termsEar);
    f.lock->ClickRead();
    f.lock->ClickReadTerms();
    (void)bus.Remove(EventName(EventsName::CheckPolicy), policyEar);
    (void)bus.Remove(EventName(EventsName::CheckTerms), termsEar);
    EXPECT_EQ(asked, (std::vector<std::string>{"CheckPolicy", "CheckTerms"}));
    EXPECT_TRUE(f.t.opener.opened.empty());
    EXPECT_TRUE(f.block->activeSelf()) << "the links leave the block as it is";

    // The gate's success events open the pages, whether the block is shown or not.
    bus.Broadcast(EventName(EventsName::GoodTerms));
    f.lock->ClickYes();
    bus.Broadcast(EventName(EventsName::GoodPolicy));
    EXPECT_EQ(f.t.opener.opened, (std::vector<std::string>{kTerms, kPolicy}));

    // Gone with its scene, it hears nothing more.
    f.t.opener.opened.clear();
    f.t.world().LoadScene(1);
    f.t.Step();
    bus.Broadcast(EventName(EventsName::GoodTerms));
    EXPECT_TRUE(f.t.opener.opened.empty());
    EXPECT_FALSE(bus.HasEntry(EventName(EventsName::GoodTerms)));
}

// A build whose pages have no address shows the game's own page instead of opening anything.
TEST(Privacy, WithoutAddressesThePassedGateShowsTheGamesOwnPages) {
    PrivacyFixture f;
    engine::GameObject* policy = nullptr;
    engine::GameObject* terms = nullptr;
    // This must take the place of the fixture's own scene 0 before Start loads it, or policy and
    // terms would still be null below. The two addresses are left unset here.
    f.t.world().RegisterScene(0, [&](engine::World& w) {
        f.block = &w.Create("Block");
        policy = &w.Create("PolicyPage");
        terms = &w.Create("TermsPage");
        policy->SetActive(false);
        terms->SetActive(false);
        f.lock = &w.Create("Privacy").Add<LockPrivacy>();
        f.lock->Block = f.block;
        f.lock->policyPage = policy;
        f.lock->termsPage = terms;
    });
    f.Start();
    auto& bus = f.t.world().bus();
    bus.Broadcast(EventName(EventsName::GoodTerms));
    EXPECT_TRUE(terms->activeSelf());
    // Checked between the two events, so that one event showing both pages would be caught.
    EXPECT_FALSE(policy->activeSelf());
    bus.Broadcast(EventName(EventsName::GoodPolicy));
    EXPECT_TRUE(policy->activeSelf());
    EXPECT_TRUE(f.t.opener.opened.empty());
}
