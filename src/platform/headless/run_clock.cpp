/*
 * Gives a headless run a clock that can follow game time, and reads the times it may be set to.
 * Once set, the clock depends on the set value and on the game time last passed to Advance, so the
 * runner must advance it before the frame that reads it. The calendar helpers turn dates into day
 * counts and back without the system's time functions.
 */
#include "platform/headless/run_clock.h"

#include <cmath>
#include <ctime>

#include "platform/headless/options.h"

namespace platform {

namespace {

// Days since 1970-01-01 of a date in the proleptic Gregorian calendar.
int64_t DaysFromCivil(int64_t y, int64_t m, int64_t d) {
    // Years are counted from March, so January and February belong to the year before and the leap
    // day comes last.
    y -= m <= 2;
    // Division truncates towards zero, so negative years are shifted first to round down: -1 falls
    // in era -1, not 0.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // An era of 400 years has 146097 days, and 719468 days lead from 0000-03-01 to 1970-01-01. For
    // 2000-03-01: era 5, doe 0, so 730485 - 719468 = 11017.
    return era * 146097 + doe - 719468;
}

// The UTC year of a day count, for when the system cannot say the local one.
int YearFromDays(int64_t z) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    // Takes out the leap days passed so far, so that dividing by 365 gives the year of the era.
    // Day 0 has doe 135080, which gives 134991 / 365 = 369; with era 4 and January's extra year
    // that is 1970.
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    const int64_t m = mp < 10 ? mp + 3 : mp - 9;
    return static_cast<int>(yoe + era * 400 + (m <= 2));
}

bool DaysInMonthOk(int64_t y, int64_t m, int64_t d) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (m < 1 || m > 12 || d < 1) return false;
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    return d <= days[m - 1] + (m == 2 && leap);
}

}  // namespace

void RunClock::Set(double utcSeconds, double gameTime) {
    setTo_ = utcSeconds;
    setAt_ = gameTime;
    // Moves the current game time too, so the clock reads exactly utcSeconds at once.
    gameTime_ = gameTime;
}

double RunClock::UtcNow() const {
    if (!setTo_) return system_.UtcNow();
    return *setTo_ + (gameTime_ - setAt_);
}

int RunClock::LocalYear() const {
    if (!setTo_) return system_.LocalYear();
    // Floored, since a plain cast would turn -0.5 into 0 and report 1970 instead of 1969.
    const double now = std::floor(UtcNow());
    const auto t = static_cast<std::time_t>(now);
    std::tm local{};
    // localtime_r returns null for a year it cannot represent; the UTC year then stands in.
    if (localtime_r(&t, &local)) return local.tm_year + 1900;
    return YearFromDays(static_cast<int64_t>(std::floor(now / 86400)));
}

std::optional<double> ParseClockTime(const std::string& text) {
    double t = 0;
    if (text.size() >= 10 && text[4] == '-') {
        // YYYY-MM-DD, optionally followed by THH:MM or THH:MM:SS.
        auto number = [&](size_t from, size_t n) -> int {
            // -1 marks a missing or non-digit character, which no valid field can give.
            if (from + n > text.size()) return -1;
            int v = 0;
            for (size_t i = from; i < from + n; ++i) {
                if (text[i] < '0' || text[i] > '9') return -1;
                v = v * 10 + (text[i] - '0');
            }
            return v;
        };
        const int y = number(0, 4), mo = number(5, 2), d = number(8, 2);
        int h = 0, mi = 0, s = 0;
        if (y < 0 || mo < 0 || d < 0 || text[7] != '-') return std::nullopt;
        if (text.size() > 10) {
            // The length is settled first, so the separators at 13 and 16 can be read without
            // running off the end.
            if (text.size() != 16 && text.size() != 19) return std::nullopt;
            if (text[10] != 'T' || text[13] != ':' || (text.size() == 19 && text[16] != ':')) return std::nullopt;
            h = number(11, 2);
            mi = number(14, 2);
            if (text.size() == 19) s = number(17, 2);
            if (h < 0 || mi < 0 || s < 0) return std::nullopt;
        }
        if (y < 1 || !DaysInMonthOk(y, mo, d) || h > 23 || mi > 59 || s > 59) return std::nullopt;
        // 2039-01-19T03:14:08 is day 25220, so 2179008000 + 11648 = 2179019648.
        t = static_cast<double>(DaysFromCivil(y, mo, d)) * 86400 + h * 3600 + mi * 60 + s;
    } else {
        auto n = ParseNumber(text);
        if (!n) return std::nullopt;
        t = *n;
    }
    if (t < kEarliestClock || t > kLatestClock) return std::nullopt;
    return t;
}

}  // namespace platform
