/*
 * Shows the stored play history as a bar chart of days and a sorted list of games, and offers to
 * erase it. The ParentOpen event opens it, and each change of period or erasure ends in Refresh,
 * which reloads the history and redraws everything from it. The number of days in _days is the
 * state that the period buttons and Refresh share. The policy, terms and rating buttons only
 * broadcast events for other components to act on.
 */
#include "menu/ParentsCorner.h"

#include <algorithm>
#include <cmath>

#include "core/EventsName.h"
#include "engine/event_bus.h"
#include "engine/render.h"
#include "engine/services.h"
#include "engine/store.h"
#include "menu/ScrollList.h"
#include "stats/PlayHistory.h"

namespace {
constexpr float kLitAlpha = 1.0f;
constexpr float kDimAlpha = 0.45f;

void Light(engine::GameObject* button, bool lit) {
    if (!button) return;
    if (auto* r = button->Get<engine::SpriteRenderer>()) r->color.a = lit ? kLitAlpha : kDimAlpha;
}

void Say(engine::TextBox* box, const std::string& text) {
    // Text that has not changed is not set again.
    if (box && box->text() != text) box->SetText(text);
}

// A scale line the eye can read: 5, 10, 15, 20, 30, 45, 60, then whole hours.
int32_t ScaleMinutes(int32_t mostMinutes) {
    // The first step that holds the longest day wins: 12 minutes gives 15, and 0 gives 5, so the
    // scale is never zero and can be divided by.
    for (int32_t step : {5, 10, 15, 20, 30, 45, 60})
        if (mostMinutes <= step) return step;
    // Rounds up to a whole hour: 61 gives 120 / 60 * 60 = 120, while 120 stays 120 because 179 /
    // 60 is 2.
    return (mostMinutes + 59) / 60 * 60;
}
}  // namespace

ParentsCorner::ParentsCorner() {
    DefineOperation("Open", [this] { Open(); });
    DefineOperation("Close", [this] { Close(); });
    DefineOperation("ShowWeek", [this] { ShowWeek(); });
    DefineOperation("ShowMonth", [this] { ShowMonth(); });
    DefineOperation("AskForget", [this] { AskForget(); });
    DefineOperation("ForgetHistory", [this] { ForgetHistory(); });
    DefineOperation("KeepHistory", [this] { KeepHistory(); });
    DefineOperation("OpenPolicy", [this] { OpenPolicy(); });
    DefineOperation("OpenTerms", [this] { OpenTerms(); });
    DefineOperation("OpenRating", [this] { OpenRating(); });
}

engine::Action ParentsCorner::OpenListener() { return {this, "Open", [this] { Open(); }}; }

void ParentsCorner::OnActivate() { world().bus().Add(EventName(EventsName::ParentOpen), OpenListener()); }

void ParentsCorner::OnDeactivate() { (void)world().bus().Remove(EventName(EventsName::ParentOpen), OpenListener()); }

void ParentsCorner::Open() {
    // A question left open earlier is put away, and the period goes back to the week. Refresh runs
    // before the corner is switched on, so it comes up already filled.
    if (_askForget) _askForget->SetActive(false);
    _days = kWeekDays;
    Refresh();
    if (_corner) _corner->SetActive(true);
}

void ParentsCorner::Close() {
    if (_askForget) _askForget->SetActive(false);
    if (_corner) _corner->SetActive(false);
}

void ParentsCorner::ShowWeek() {
    _days = kWeekDays;
    Refresh();
}

void ParentsCorner::ShowMonth() {
    _days = kMonthDays;
    Refresh();
}

void ParentsCorner::AskForget() {
    if (_askForget) _askForget->SetActive(true);
}

void ParentsCorner::ForgetHistory() {
    // The history must be erased before Refresh, which reads it from the store again.
    PlayHistory::Forget(world().store());
    if (_askForget) _askForget->SetActive(false);
    Refresh();
}

void ParentsCorner::KeepHistory() {
    if (_askForget) _askForget->SetActive(false);
}

// The gate broadcasts ParentOpen only after a year has passed, so these three send the success
// events directly and do not ask for a year again.
void ParentsCorner::OpenPolicy() { world().bus().Broadcast(EventName(EventsName::GoodPolicy)); }
void ParentsCorner::OpenTerms() { world().bus().Broadcast(EventName(EventsName::GoodTerms)); }
void ParentsCorner::OpenRating() { world().bus().Broadcast(EventName(EventsName::RateGoodResponce)); }

std::string ParentsCorner::Minutes(int32_t seconds, const std::string& unit) {
    if (seconds <= 0) return "";
    // Rounds to the nearest minute: 90 seconds gives 2, 30 gives 1, and 29 gives 0, which is
    // written as "<1".
    int32_t minutes = static_cast<int32_t>(std::lround(seconds / 60.0));
    std::string number = minutes == 0 ? std::string("<1") : std::to_string(minutes);
    return unit.empty() ? number : number + " " + unit;
}

int ParentsCorner::DayOfMonth(int32_t day) {
    // The civil date of a day count (Howard Hinnant's days-to-civil).
    int64_t z = int64_t{day} + 719468;
    // Division in C++ cuts toward zero, so a negative z is shifted first to round down; this keeps
    // doe between 0 and 146096.
    int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    int64_t doe = z - era * 146097;
    int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    // The day of a year that starts on 1 March, which puts the leap day last.
    int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    int64_t mp = (5 * doy + 2) / 153;
    // Day 0 gives era 4, doe 135080, yoe 369, doy 306 and mp 10, so the result is 306 - 306 + 1 =
    // 1, for 1 January 1970.
    return static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
}

void ParentsCorner::Refresh() {
    auto& store = world().store();
    const PlayHistory history = PlayHistory::Load(store, &world().log());
    const int32_t today = PlayHistory::LatestDay(store, world().clock());
    // Both ends count: with today 100 and 7 days, the first day is 94.
    const int32_t first = today - _days + 1;

    Light(_weekButton, _days == kWeekDays);
    Light(_monthButton, _days == kMonthDays);

    // The chart: one bar per day, today on the right, all against the same scale line.
    int32_t most = 0;
    for (int32_t d = first; d <= today; ++d) most = std::max(most, history.SecondsOn(d));
    const int32_t scale = ScaleMinutes(static_cast<int32_t>(std::ceil(most / 60.0)));
    Say(_scaleLabel, std::to_string(scale) + " " + _minuteUnit);
    const int shown = std::min<int>(_days, static_cast<int>(_bars.size()));
    const float pitch = _chartWidth / static_cast<float>(shown);
    // Fewer bars on show make each one wider, but never more than 0.7 of the pitch, so neighbours
    // keep a gap.
    const float width = std::min(_barWidth * (kMonthDays / static_cast<float>(shown)) * 0.6f, pitch * 0.7f);
    for (size_t i = 0; i < _bars.size(); ++i) {
        Bar& b = _bars[i];
        // The last bars in the list are the ones used: with 30 bars and 7 shown, bar 23 is slot 0
        // and bars 0 to 22 get negative slots and are hidden.
        const int slot = static_cast<int>(i) - (static_cast<int>(_bars.size()) - shown);  // 0 = the oldest shown
        const bool on = slot >= 0;
        if (b.bar) b.bar->SetActive(on);
        if (b.date) b.date->gameObject().SetActive(on);
        if (b.minutes) b.minutes->gameObject().SetActive(on && _days == kWeekDays);
        if (!on) continue;
        const int32_t day = first + slot;
        const int32_t seconds = history.SecondsOn(day);
        // Centres each slot in a chart whose middle is x = 0: width 700 with 7 slots puts slot 0
        // at -300 and slot 6 at 300.
        const float x = -_chartWidth / 2 + pitch * (static_cast<float>(slot) + 0.5f);
        // A day with play shows at least a sliver, so a short game is never invisible.
        float h = seconds > 0 ? std::max(_chartHeight * 0.02f, _chartHeight * seconds / (scale * 60.0f)) : 0;
        h = std::min(h, _chartHeight);
        if (b.bar) {
            b.bar->localPosition.x = x;
            // Half the height as y keeps the foot of a bar centred on its position at y = 0,
            // whatever its height.
            b.bar->localPosition.y = h / 2;
            b.bar->localScale = {width, std::max(h, 0.001f), 1};
            // Overrides the switch above: a shown day without play keeps its date but has no bar.
            b.bar->SetActive(seconds > 0);
        }
        if (b.date) {
            b.date->gameObject().localPosition.x = x;
            // The month's chart names every seventh day back from today; the week's every day.
            const bool named = _days == kWeekDays || (today - day) % 7 == 0;
            Say(b.date, named ? std::to_string(DayOfMonth(day)) : "");
        }
        if (b.minutes) {
            b.minutes->gameObject().localPosition.x = x;
            // The label rides on top of the bar, so it needs the final h from above.
            b.minutes->gameObject().localPosition.y = h + b.minutes->height * 0.6f;
            Say(b.minutes, Minutes(seconds, ""));
        }
    }

    // The rows: the games played in those days, the most played first.
    const PlayHistory::Day totals = history.Totals(first, today);
    // Holds pointers into _rows, which must not change size before the loops below are done.
    std::vector<const Row*> played;
    for (const Row& r : _rows)
        if (totals.count(r.level)) played.push_back(&r);
    // A stable sort keeps games with equal seconds in the order of _rows, so they do not swap
    // places between refreshes.
    std::stable_sort(played.begin(), played.end(), [&](const Row* a, const Row* b) {
        return totals.at(a->level).seconds > totals.at(b->level).seconds;
    });
    std::vector<engine::GameObject*> rows;
    for (const Row* r : played) {
        const PlayHistory::Entry& e = totals.at(r->level);
        // A row is a game played, however briefly: "<1 min" rather than nothing.
        Say(r->minutes, Minutes(std::max(e.seconds, 1), _minuteUnit));
        Say(r->played, std::to_string(e.finished));
        Say(r->won, std::to_string(e.won));
        rows.push_back(r->row);
    }
    // Rows of games not played in the period are switched off here, since the list is handed only
    // the played ones.
    for (const Row& r : _rows)
        if (r.row && !totals.count(r.level)) r.row->SetActive(false);
    if (_list) _list->SetRows(std::move(rows));
    if (_nothingYet) _nothingYet->SetActive(played.empty());
}
