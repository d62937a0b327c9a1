#include "menu/RatePanel.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/EventsName.h"
#include "engine/event_bus.h"
#include "engine/services.h"
#include "engine/store.h"

namespace {
constexpr double kDay = 86400;

// "RateStartTime" holds whole seconds in 32 bits, which end in January 2038. It counts from the
// day in "RateTimeBase" (days since 1970; absent or 0 for 1970 itself, so older stores read as
// they always did). A time that does not fit from the stored day moves the day to today's first.
double LastAsked(engine::KeyValueStore& store) {
    return static_cast<double>(store.GetInt("RateTimeBase", 0)) * kDay + store.GetInt("RateStartTime", 0);
}

void StoreAskedAt(engine::KeyValueStore& store, double seconds) {
    double t = std::max(0.0, std::trunc(seconds));  // a clock before 1970 counts as 1970
    double baseDays = store.GetInt("RateTimeBase", 0);
    double offset = t - baseDays * kDay;
    if (offset < std::numeric_limits<int32_t>::min() || offset > std::numeric_limits<int32_t>::max()) {
        baseDays = std::min(std::floor(t / kDay), static_cast<double>(std::numeric_limits<int32_t>::max()));
        offset = std::min(t - baseDays * kDay, static_cast<double>(std::numeric_limits<int32_t>::max()));
        store.SetInt("RateTimeBase", static_cast<int32_t>(baseDays));
    }
    store.SetInt("RateStartTime", static_cast<int32_t>(offset));
}
}  // namespace

RatePanel::RatePanel() {
    DefineOperation("RateButtonPressed", [this] { RateButtonPressed(); });
    DefineOperation("ClosePanel", [this] { ClosePanel(); });
}

engine::Action RatePanel::RateGoodListener() { return {this, "RateGood", [this] { RateGood(); }}; }

double RatePanel::GetCurTime() const { return world().clock().UtcNow(); }

void RatePanel::OnActivate() { world().bus().Add(EventName(EventsName::RateGoodResponce), RateGoodListener()); }

void RatePanel::OnDeactivate() {
    (void)world().bus().Remove(EventName(EventsName::RateGoodResponce), RateGoodListener());
}

void RatePanel::OnStart() {
    auto& store = world().store();
    double now = GetCurTime();
    int32_t rateShow = store.GetInt("RateShow", 0);
    int32_t firstPlay = store.GetInt("FirstPlay", 0);
    if (rateShow != 0) {
        // Put off before: ask again once a whole day has gone by, unless already rated.
        if (now - LastAsked(store) > kPutOffSeconds && store.GetInt("RateGood", 0) != 1) {
            if (_root) _root->SetActive(true);
            StoreAskedAt(store, GetCurTime());
        }
        return;
    }
    // Never asked yet: the first time comes after the child has scored somewhere.
    if (firstPlay == 1) {
        if (_root) _root->SetActive(true);
        store.SetInt("RateShow", 1);
    }
}

void RatePanel::RateButtonPressed() {
    // Two taps of a toddler choose five stars and press the button: the store waits for the gate.
    if (_chek)
        world().bus().Broadcast(EventName(EventsName::RateRequest));
    else
        ComplainButtonPressed();
}

void RatePanel::RateGood() {
    auto& store = world().store();
    store.SetInt("RateShow", 1);
    store.SetInt("RateGood", 1);
    if (!storeUrl.empty()) world().opener().Open(storeUrl);
    if (_root) _root->SetActive(false);
}

void RatePanel::ComplainButtonPressed() { PutOff(); }

void RatePanel::ClosePanel() { PutOff(); }

void RatePanel::PutOff() {
    auto& store = world().store();
    StoreAskedAt(store, GetCurTime());
    store.SetInt("RateShow", 1);
    if (_root) _root->SetActive(false);
}

Star::Star() {
    DefineOperation("Star1", [this] { Star1(); });
    DefineOperation("Star2", [this] { Star2(); });
    DefineOperation("Star3", [this] { Star3(); });
    DefineOperation("Star4", [this] { Star4(); });
    DefineOperation("Star5", [this] { Star5(); });
}

void Star::Choose(int32_t n) {
    engine::GameObject* lit[] = {_star1, _star2, _star3, _star4, _star5};
    for (int32_t i = 0; i < 5; ++i)
        if (lit[i]) lit[i]->SetActive(i < n);
    if (_rate) _rate->interactable = true;
    if (_chek) {
        _chek->_chek = n == 5;
        _chek->_rate = n;
    }
}
