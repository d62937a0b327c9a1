// The few things a grown-up or a distributor may want to change without rebuilding: the addresses
// of the privacy policy and terms of use pages, the store identifier of the rating page, and the
// two limits of the parental gate. Defaults live here; a `settings.txt` in the data folder can
// override any of them, one `key = value` line each:
//
//   privacy_policy_url = https://playroom.example/privacy-policy
//   terms_of_use_url   = https://playroom.example/tou
//   store_id           = com.playroom.toddlers
//   gate_earliest_year = 1900
//   gate_age_threshold = 17
//
// Blank lines and lines starting with '#' are skipped. A line that cannot be used (unknown key,
// bad value) gives one error line in the log and leaves that setting at its default.
//
// The gate limits: a year of birth passes when it is later than gate_earliest_year, earlier than
// the current year, and more than gate_age_threshold years back. With the defaults and the year
// 2026 that is 1901 to 2008: 108 of the 9000 four-digit entries, so a child pressing keys at
// random gets through about once in 83 attempts of four digits.
#pragma once

#include <cstdint>
#include <string>

#include "engine/services.h"

namespace content {

struct Settings {
    std::string privacyPolicyUrl = "https://playroom.example/privacy-policy";
    std::string termsOfUseUrl = "https://playroom.example/tou";
    std::string storeId = "com.playroom.toddlers";
    int earliestYear = 1900;
    int ageThreshold = 17;

    // The store's rating page for this game.
    std::string StoreUrl() const { return "market://details?id=" + storeId; }
};

// Reads `settings.txt` in dataDir if there is one; a missing file is no error.
Settings LoadSettings(const std::string& dataDir, engine::LogSink& log);

// Parses the text of a settings file over the defaults (what LoadSettings does with the file).
Settings ParseSettings(const std::string& text, engine::LogSink& log);

// The settings the scenes are built with; the defaults until a front-end sets them.
const Settings& CurrentSettings();
void SetCurrentSettings(Settings s);

}  // namespace content
