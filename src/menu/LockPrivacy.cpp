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

engine::Action LockPrivacy::TermsListener() { return {this, "GoodTerms", [this] { GoodTerms(); }}; }
engine::Action LockPrivacy::PolicyListener() { return {this, "GoodPolicy", [this] { GoodPolicy(); }}; }

void LockPrivacy::OnCreate() {
    auto& store = world().store();
    int32_t accepted = store.GetInt("PrivacyAgreeLocalVer", 0);
    int32_t current = store.GetInt("PrivacyAgreeServVer", 0);
    int32_t agreed = store.GetInt("IsPrivacyAgree", 0);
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
    store.SetInt("PrivacyAgreeLocalVer", store.GetInt("PrivacyAgreeServVer", 0));
}

// The block's own links open at once; only requests through the gate are checked.
void LockPrivacy::ClickRead() { GoodPolicy(); }
void LockPrivacy::ClickReadTerms() { GoodTerms(); }

void LockPrivacy::GoodPolicy() { Open(policyUrl); }
void LockPrivacy::GoodTerms() { Open(termsUrl); }

void LockPrivacy::Open(const std::string& address) {
    if (!address.empty()) world().opener().Open(address);
}
