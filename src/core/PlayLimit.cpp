#include "core/PlayLimit.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <limits>

#include "engine/services.h"
#include "engine/store.h"

namespace {

int32_t Saturated(int64_t v) {
    return static_cast<int32_t>(std::clamp<int64_t>(v, 0, std::numeric_limits<int32_t>::max()));
}

}  // namespace

bool PlayLimit::IsChoice(int32_t minutes) {
    return std::find(kChoices.begin(), kChoices.end(), minutes) != kChoices.end();
}

PlayLimit::PlayLimit(engine::KeyValueStore& store, const engine::Clock& clock, int32_t startingMinutes)
    : store_(store), clock_(clock), startingMinutes_(IsChoice(startingMinutes) ? startingMinutes : 0) {}

bool PlayLimit::chosen() const { return store_.HasKey(kMinutesKey); }

int32_t PlayLimit::Minutes() const {
    if (!chosen()) return startingMinutes_;
    // A stored value that is no choice (an edited or damaged store) counts as no limit rather than
    // as some odd one.
    int32_t m = store_.GetInt(kMinutesKey, 0);
    return IsChoice(m) ? m : 0;
}

PlayLimit::Per PlayLimit::per() const {
    return store_.GetInt(kPerKey, 0) == 1 ? Per::Session : Per::Day;
}

bool PlayLimit::Choose(int32_t minutes, Per per) {
    if (!IsChoice(minutes)) return false;
    store_.SetInt(kMinutesKey, minutes);
    store_.SetInt(kPerKey, static_cast<int32_t>(per));
    return true;
}

int32_t PlayLimit::LocalDay(double utcSeconds) {
    if (!std::isfinite(utcSeconds) || utcSeconds <= 0) return 0;
    // Far beyond any real clock; keeps the calendar arithmetic below in range.
    double clamped = std::min(utcSeconds, 1e14);
    auto t = static_cast<std::time_t>(clamped);
    std::tm local{};
    if (!localtime_r(&t, &local)) return Saturated(static_cast<int64_t>(clamped / 86400));
    // Days since 1970-01-01 of the local calendar date.
    int64_t y = int64_t{local.tm_year} + 1900, m = local.tm_mon + 1, d = local.tm_mday;
    y -= m <= 2;
    int64_t era = (y >= 0 ? y : y - 399) / 400;
    int64_t yoe = y - era * 400;
    int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return Saturated(era * 146097 + doe - 719468);
}

int32_t PlayLimit::Today() {
    // A new day's keys reach the disk in one write: a power cut between them must not start a
    // day with the day before's minutes already used up.
    engine::KeyValueStore::Together together(store_);
    int32_t stored = store_.GetInt(kDayKey, 0);
    int32_t day = LocalDay(clock_.UtcNow());
    if (day > stored || !store_.HasKey(kDayKey)) {
        // A new day: nothing played yet today, and a sitting that runs past midnight starts anew.
        store_.SetInt(kDayKey, day);
        store_.SetInt(kDaySecondsKey, 0);
        store_.SetInt(kSessionSecondsKey, 0);
    } else {
        day = stored;  // a clock set back stays on the latest day seen
    }
    int32_t sitting = store_.GetInt(kSittingCounterKey, 0);
    if (!store_.HasKey(kSessionKey) || store_.GetInt(kSessionKey, 0) != sitting) {
        store_.SetInt(kSessionKey, sitting);
        store_.SetInt(kSessionSecondsKey, 0);
    }
    return day;
}

void PlayLimit::CountPlay(int32_t seconds) {
    if (seconds <= 0) return;
    engine::KeyValueStore::Together together(store_);
    Today();
    store_.SetInt(kDaySecondsKey, Saturated(int64_t{store_.GetInt(kDaySecondsKey, 0)} + seconds));
    store_.SetInt(kSessionSecondsKey, Saturated(int64_t{store_.GetInt(kSessionSecondsKey, 0)} + seconds));
}

int32_t PlayLimit::SecondsToday() {
    Today();
    return std::max(0, store_.GetInt(kDaySecondsKey, 0));
}

int32_t PlayLimit::SecondsThisSitting() {
    Today();
    return std::max(0, store_.GetInt(kSessionSecondsKey, 0));
}

int32_t PlayLimit::SecondsCounted() { return per() == Per::Session ? SecondsThisSitting() : SecondsToday(); }

bool PlayLimit::OpenedForNow() {
    int32_t day = Today();
    if (!store_.HasKey(kOpenDayKey) || store_.GetInt(kOpenDayKey, 0) != day) return false;
    if (per() == Per::Day) return true;
    return store_.GetInt(kOpenSessionKey, 0) == store_.GetInt(kSessionKey, 0);
}

void PlayLimit::OpenForNow() {
    int32_t day = Today();
    store_.SetInt(kOpenDayKey, day);
    store_.SetInt(kOpenSessionKey, store_.GetInt(kSessionKey, 0));
}

bool PlayLimit::Reached() {
    int32_t minutes = Minutes();
    if (minutes <= 0) return false;
    if (int64_t{SecondsCounted()} < int64_t{minutes} * 60) return false;
    return !OpenedForNow();
}
