/*
 * Each tap builds a new PlayLimit over the world's store and clock, steps from its current minutes
 * or period, hands the result to Choose and redraws through Refresh. No copy of the limit is kept
 * here, so the labels come from a fresh reading.
 */
#include "menu/PlayLimitChoice.h"

#include <algorithm>

#include "engine/store.h"

PlayLimitChoice::PlayLimitChoice() {
    DefineOperation("Less", [this] { Less(); });
    DefineOperation("More", [this] { More(); });
    DefineOperation("TogglePer", [this] { TogglePer(); });
}

PlayLimit PlayLimitChoice::Limit() { return PlayLimit(world().store(), world().clock(), startingMinutes); }

namespace {
// Where the minutes stand among the choices.
size_t IndexOf(int32_t minutes) {
    const auto& c = PlayLimit::kChoices;
    // Minutes that are not among the choices, as settings.txt may give, yield kChoices.size(), so
    // callers must check the index before using it.
    return static_cast<size_t>(std::find(c.begin(), c.end(), minutes) - c.begin());
}
}  // namespace

void PlayLimitChoice::Less() {
    PlayLimit limit = Limit();
    size_t i = IndexOf(limit.Minutes());
    // The first test stops at the lowest choice, the second leaves minutes outside the choices
    // alone.
    if (i > 0 && i < PlayLimit::kChoices.size()) limit.Choose(PlayLimit::kChoices[i - 1], limit.per());
    Refresh();
}

void PlayLimitChoice::More() {
    PlayLimit limit = Limit();
    size_t i = IndexOf(limit.Minutes());
    if (i + 1 < PlayLimit::kChoices.size()) limit.Choose(PlayLimit::kChoices[i + 1], limit.per());
    Refresh();
}

void PlayLimitChoice::TogglePer() {
    PlayLimit limit = Limit();
    // The minutes shown stay as they are, whether they came from a choice or from settings.txt.
    limit.Choose(limit.Minutes(),
                 limit.per() == PlayLimit::Per::Day ? PlayLimit::Per::Session : PlayLimit::Per::Day);
    Refresh();
}

std::string PlayLimitChoice::MinutesText(int32_t minutes) const {
    if (minutes == 0) return offText;
    std::string t = minutesText;
    auto at = t.find("{n}");
    // The 3 is the length of "{n}"; a text without it is shown unchanged.
    if (at != std::string::npos) t.replace(at, 3, std::to_string(minutes));
    return t;
}

void PlayLimitChoice::Refresh() {
    PlayLimit limit = Limit();
    if (value) value->SetText(MinutesText(limit.Minutes()));
    if (period) period->SetText(limit.per() == PlayLimit::Per::Day ? perDayText : perSessionText);
}
