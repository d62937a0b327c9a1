// The parental gate: before an outside page that was asked for through it opens, a grown-up types
// a year of birth on a digit pad. The gate opens on a request from the event bus, judges the year
// as soon as four digits are in, and on success tells the requester through the bus. It never
// opens a page itself.
#pragma once

#include <cstdint>
#include <string>

#include "engine/widgets.h"
#include "engine/world.h"

// What the current check is for.
enum class TypeCheck : int32_t {
    policy = 0,
    terms = 1,
    parents = 2,  // the grown-ups' corner
    rateUs = 3,
};

// The member name exactly as declared.
const char* TypeCheckName(TypeCheck t);

class ParentControlManager : public engine::Component {
public:
    // ---- scene data
    engine::GameObject* _parentControl = nullptr;  // the gate panel; a separate object from this one
    engine::TextLabel* InputLabel = nullptr;       // shows the digits typed so far
    int32_t earliestYear = 0;   // an entered year must be later than this
    int32_t ageThreshold = 0;   // and more than this many years before the current one

    ParentControlManager();

    void OnActivate() override;
    void OnDeactivate() override;

    void ButtonClick(int32_t digit);
    void PrepareForPolicy();
    void PrepareForTerms();
    void PrepareForRateUs();
    void PrepareForParents();  // the padlock: on to the grown-ups' corner (ParentOpen)
    void UpdateView();

    int32_t year() const { return _year; }
    const std::string& yearString() const { return _yearString; }
    TypeCheck currentCheck() const { return checkType; }

private:
    bool Passes(int32_t year) const;
    engine::Action RateUsListener();
    engine::Action PolicyListener();
    engine::Action TermsListener();

    int32_t _year = 0;
    std::string _yearString;
    TypeCheck checkType = TypeCheck::policy;
};
