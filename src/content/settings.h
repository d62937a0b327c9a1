// The few things a grown-up or a distributor may want to change without rebuilding: the addresses
// of the privacy policy and terms of use pages, the store's rating page, and the two limits of the
// parental gate. Defaults live here; a `settings.txt` in the data folder (beside index.html in the
// browser) can override any of them, one `key = value` line each:
//
//   privacy_policy_url = https://toys.example.org/privacy-policy
//   terms_of_use_url   = https://toys.example.org/tou
//   store_id           = com.playroom.toddlers
//   store_url          = https://store.example.org/apps/playroom
//   gate_earliest_year = 1900
//   gate_age_threshold = 17
//   daily_limit_minutes = 30
//
// Until the two page addresses are set, the game shows its own short policy and terms instead of
// opening anything: an address that does not exist is worse than none.
//
// Blank lines and lines starting with '#' are skipped, and so is a UTF-8 byte-order mark at the
// start. A line that cannot be used (unknown key, bad value) gives one error line in the log and
// leaves that setting as it was: the default, or what an earlier good line set. The file is read
// only when it is a regular file of at most kMaxSettingsBytes.
//
// The gate limits: a year of birth passes when it is later than gate_earliest_year, earlier than
// the current year, and more than gate_age_threshold years back. With the defaults and the year
// 2026 that is 1901 to 2008: 108 of the 9000 four-digit entries, so a child pressing keys at
// random gets through about once in 83 attempts of four digits.
//
// daily_limit_minutes: the minutes of play a day before the goodnight picture (0, 10, 15, 20, 30,
// 45 or 60; 0 is none), for a school's tablets or a test. It is only where the game starts: once a
// grown-up chooses a limit in the grown-ups' corner, that choice holds.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/services.h"

namespace content {

struct Settings {
    std::string privacyPolicyUrl;  // empty: the game's own page
    std::string termsOfUseUrl;     // empty: the game's own page
    std::string storeId = "com.playroom.toddlers";
    std::string storeUrl;  // an https page of the store, for the browser; empty: none there
    int earliestYear = 1900;
    int ageThreshold = 17;
    int dailyLimitMinutes = 0;  // 0: no limit

    bool browser = false;  // set by the browser front-end, where market:// means nothing

    // The store's rating page for this game in the store application of the device.
    std::string StoreUrl() const { return "market://details?id=" + storeId; }
    // The rating page this front-end opens: the store application's, or in the browser the
    // store's web page (none until store_url is set).
    std::string RatingPageUrl() const { return browser ? storeUrl : StoreUrl(); }
};

inline constexpr size_t kMaxSettingsBytes = 64 * 1024;

// Reads `settings.txt` in dataDir if there is one; a missing file is no error, anything but a
// regular file of at most kMaxSettingsBytes is one error line and the defaults.
Settings LoadSettings(const std::string& dataDir, engine::LogSink& log);

// Parses the text of a settings file over the defaults (what LoadSettings does with the file, and
// the browser with the file it fetched). Text over kMaxSettingsBytes is refused whole.
Settings ParseSettings(const std::string& text, engine::LogSink& log);

// Text from a file made safe for one log line: control bytes, escapes and broken UTF-8 become
// \xNN, and it is cut to `maxBytes` with "..." after.
std::string PrintableForLog(std::string_view text, size_t maxBytes = 60);

// The settings the scenes are built with; the defaults until a front-end sets them.
const Settings& CurrentSettings();
void SetCurrentSettings(Settings s);

}  // namespace content
