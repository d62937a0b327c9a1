/*
 * Decides from three stored integers whether the consent overlay shows, and sends its two links
 * through the event bus. A link broadcasts a check event; the matching Good event comes back to
 * the listeners added in OnActivate and ends in Open. Those listeners exist only while this
 * component is active.
 */
#include "menu/LockPrivacy.h"

#include "core/EventsName.h"
#include "engine/event_bus.h"
#include "engine/services.h"
#include "engine/store.h"

LockPrivacy::LockPrivacy() {
    DefineOperation("ClickYes", [this] { ClickYes(); });
    DefineOperation("ClickRead", [this] { ClickRead(); });
    DefineOperation("ClickReadTerms", [this] { ClickReadTerms(); });
}

// Adding and removing both build the action here, so owner and name are the same each time.
engine::Action LockPrivacy::TermsListener() { return {this, "GoodTerms", [this] { GoodTerms(); }}; }
engine::Action LockPrivacy::PolicyListener() { return {this, "GoodPolicy", [this] { GoodPolicy(); }}; }

void LockPrivacy::OnCreate() {
    auto& store = world().store();
    int32_t accepted = store.GetInt("PrivacyAgreeLocalVer", 0);
    int32_t current = store.GetInt("PrivacyAgreeServVer", 0);
    int32_t agreed = store.GetInt("IsPrivacyAgree", 0);
    // In an empty store both versions are 0 and 0 < 0 is false, so it is the missing agreement
    // flag that shows the block. With agreement given, accepted 1 against current 2 shows it
    // again.
    if (Block) Block->SetActive(accepted < current || agreed != 1);
}

void LockPrivacy::OnActivate() {
    auto& bus = world().bus();
    bus.Add(EventName(EventsName::GoodTerms), TermsListener());
    bus.Add(EventName(EventsName::GoodPolicy), PolicyListener());
}

void LockPrivacy::OnDeactivate() {
    auto& bus = world().bus();
    (void)bus.Remove(EventName(EventsName::GoodTerms), TermsListener());
    (void)bus.Remove(EventName(EventsName::GoodPolicy), PolicyListener());
}

void LockPrivacy::ClickYes() {
    if (Block) Block->SetActive(false);
    auto& store = world().store();
    store.SetInt("IsPrivacyAgree", 1);
    // Records the version stored at the moment of the click, so only a higher one stored later
    // asks again.
    store.SetInt("PrivacyAgreeLocalVer", store.GetInt("PrivacyAgreeServVer", 0));
}

// A child reaches the block's links as easily as a grown-up, so they ask the gate, which answers
// with GoodPolicy or GoodTerms once a year of birth has passed.
void LockPrivacy::ClickRead() { world().bus().Broadcast(EventName(EventsName::CheckPolicy)); }
void LockPrivacy::ClickReadTerms() { world().bus().Broadcast(EventName(EventsName::CheckTerms)); }

void LockPrivacy::GoodPolicy() { Open(policyUrl, policyPage); }
void LockPrivacy::GoodTerms() { Open(termsUrl, termsPage); }

void LockPrivacy::Open(const std::string& address, engine::GameObject* ownPage) {
    // An address wins over the own page; with neither, nothing happens.
    if (!address.empty())
        world().opener().Open(address);
    else if (ownPage)
        ownPage->SetActive(true);
}
