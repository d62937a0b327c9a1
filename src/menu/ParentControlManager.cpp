#include "menu/ParentControlManager.h"

#include <charconv>

#include "core/EventsName.h"
#include "engine/event_bus.h"
#include "engine/services.h"

const char* TypeCheckName(TypeCheck t) {
    switch (t) {
        case TypeCheck::policy: return "policy";
        case TypeCheck::terms: return "terms";
        case TypeCheck::parents: return "parents";
        case TypeCheck::rateUs: return "rateUs";
    }
    return "";
}

namespace {
EventsName SuccessEvent(TypeCheck t) {
    switch (t) {
        case TypeCheck::terms: return EventsName::GoodTerms;
        case TypeCheck::rateUs: return EventsName::RateGoodResponce;
        case TypeCheck::parents: return EventsName::ParentOpen;
        case TypeCheck::policy: break;
    }
    return EventsName::GoodPolicy;
}
}  // namespace

ParentControlManager::ParentControlManager() {
    for (int d = 0; d <= 9; ++d)
        DefineOperation("ButtonClick" + std::to_string(d), [this, d] { ButtonClick(d); });
    DefineOperation("PrepareForPolicy", [this] { PrepareForPolicy(); });
    DefineOperation("PrepareForTerms", [this] { PrepareForTerms(); });
    DefineOperation("PrepareForRateUs", [this] { PrepareForRateUs(); });
    DefineOperation("PrepareForParents", [this] { PrepareForParents(); });
}

engine::Action ParentControlManager::RateUsListener() { return {this, "PrepareForRateUs", [this] { PrepareForRateUs(); }}; }
engine::Action ParentControlManager::PolicyListener() { return {this, "PrepareForPolicy", [this] { PrepareForPolicy(); }}; }
engine::Action ParentControlManager::TermsListener() { return {this, "PrepareForTerms", [this] { PrepareForTerms(); }}; }

void ParentControlManager::OnActivate() {
    UpdateView();
    auto& bus = world().bus();
    bus.Add(EventName(EventsName::RateRequest), RateUsListener());
    bus.Add(EventName(EventsName::CheckPolicy), PolicyListener());
    bus.Add(EventName(EventsName::CheckTerms), TermsListener());
}

void ParentControlManager::OnDeactivate() {
    auto& bus = world().bus();
    // Each was added when this became active, so every name still has an entry.
    (void)bus.Remove(EventName(EventsName::RateRequest), RateUsListener());
    (void)bus.Remove(EventName(EventsName::CheckPolicy), PolicyListener());
    (void)bus.Remove(EventName(EventsName::CheckTerms), TermsListener());
}

void ParentControlManager::ButtonClick(int32_t digit) {
    // Only the pad's own digits count; anything else would let the entry grow past four
    // characters and never be judged.
    if (digit < 0 || digit > 9) return;
    _yearString += std::to_string(digit);
    int32_t value = 0;
    const char* first = _yearString.data();
    const char* last = first + _yearString.size();
    auto [end, ec] = std::from_chars(first, last, value);
    _year = (ec == std::errc{} && end == last) ? value : 0;

    if (_yearString.size() == 4) {
        // The requester hears of a pass while the panel is still shown. A wrong year opens nothing
        // and goes back to what asked: one try per request, so a child's random keys do not get
        // another go at once. No message, no counter, no lock-out.
        if (Passes(_year)) world().bus().Broadcast(EventName(SuccessEvent(checkType)));
        if (_parentControl) _parentControl->SetActive(false);
        _year = 0;
        UpdateView();
        return;
    }
    UpdateView();
}

bool ParentControlManager::Passes(int32_t year) const {
    int32_t now = world().clock().LocalYear();
    return year > earliestYear && year < now && now - year > ageThreshold;
}

void ParentControlManager::PrepareForPolicy() {
    checkType = TypeCheck::policy;
    if (_parentControl) _parentControl->SetActive(true);
}

void ParentControlManager::PrepareForTerms() {
    checkType = TypeCheck::terms;
    if (_parentControl) _parentControl->SetActive(true);
}

void ParentControlManager::PrepareForRateUs() {
    checkType = TypeCheck::rateUs;
    if (_parentControl) _parentControl->SetActive(true);
}

void ParentControlManager::PrepareForParents() {
    checkType = TypeCheck::parents;
    if (_parentControl) _parentControl->SetActive(true);
}

void ParentControlManager::UpdateView() {
    // Rebuilt from the number, so a leading zero never stays on the label.
    _yearString = _year != 0 ? std::to_string(_year) : std::string();
    if (InputLabel) InputLabel->SetText(_yearString);
}
