// The consent block: on the first start it covers the menu until the privacy policy is accepted,
// and it comes back when a newer policy version is stored than the one accepted. It also opens the
// privacy policy and terms of use pages, from its own links or after a passed parental check.
#pragma once

#include <string>

#include "engine/world.h"

class LockPrivacy : public engine::Component {
public:
    // ---- scene data
    engine::GameObject* Block = nullptr;  // the consent overlay; a separate object from this one
    std::string policyUrl;                // the privacy policy page
    std::string termsUrl;                 // the terms of use page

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
    void Open(const std::string& address);
};
