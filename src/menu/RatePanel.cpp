#include "menu/RatePanel.h"

#include <cmath>
#include <limits>

#include "core/EventsName.h"
#include "engine/event_bus.h"
#include "engine/services.h"
#include "engine/store.h"

namespace {
// Whole seconds, truncated toward zero, kept inside what a stored 32-bit value can hold.
int32_t StoredTime(double seconds) {
    double t = std::trunc(seconds);
    if (!(t > std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
    if (t >= static_cast<double>(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(t);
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
        if (now - store.GetInt("RateStartTime", 0) > kPutOffSeconds && store.GetInt("RateGood", 0) != 1) {
            if (_root) _root->SetActive(true);
            store.SetInt("RateStartTime", StoredTime(GetCurTime()));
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
    if (_chek)
        RateGood();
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
    store.SetInt("RateStartTime", StoredTime(GetCurTime()));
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
