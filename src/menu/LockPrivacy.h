// The consent block: on the first start it covers the menu until the privacy policy is accepted,
// and it comes back when a newer policy version is stored than the one accepted. Its two links ask
// the grown-ups' gate first; once the gate is passed the privacy policy or terms of use page opens,
// or, while no address is set, the game's own page about it.
#pragma once

#include <string>

#include "engine/world.h"

class LockPrivacy : public engine::Component {
public:
    // ---- scene data
    engine::GameObject* Block = nullptr;  // the consent overlay; a separate object from this one
    std::string policyUrl;                // the privacy policy page
    std::string termsUrl;                 // the terms of use page
    engine::GameObject* policyPage = nullptr;  // the game's own policy, shown while policyUrl is empty
    engine::GameObject* termsPage = nullptr;   // the game's own terms, shown while termsUrl is empty

    LockPrivacy();

    void OnCreate() override;
    void OnActivate() override;
    void OnDeactivate() override;

    void ClickYes();
    void ClickRead();
    void ClickReadTerms();
    void GoodPolicy();
    void GoodTerms();

private:
    engine::Action TermsListener();
    engine::Action PolicyListener();
    void Open(const std::string& address, engine::GameObject* ownPage);
};
