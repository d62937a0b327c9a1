// The settings file: good values are taken, anything else keeps its default with one error line.
#include <gtest/gtest.h>

#include <fstream>

#include "content/settings.h"
#include "support/harness.h"

using content::Settings;

TEST(Settings, DefaultsWithoutAFile) {
    testsupport::TempDir dir;
    testsupport::CaptureLog log;
    Settings s = content::LoadSettings(dir.path(), log);
    EXPECT_EQ(s.privacyPolicyUrl, "https://playroom.example/privacy-policy");
    EXPECT_EQ(s.termsOfUseUrl, "https://playroom.example/tou");
    EXPECT_EQ(s.storeId, "com.playroom.toddlers");
    EXPECT_EQ(s.StoreUrl(), "market://details?id=com.playroom.toddlers");
    EXPECT_EQ(s.earliestYear, 1900);
    EXPECT_EQ(s.ageThreshold, 17);
    EXPECT_TRUE(log.errors.empty());
    EXPECT_TRUE(log.lines.empty());
}

TEST(Settings, TheFileOverridesWhatItGetsRight) {
    testsupport::TempDir dir;
    {
        std::ofstream out(dir.path() + "/settings.txt");
        out << "# our own pages\n"
               "privacy_policy_url = https://toys.example.org/legal/privacy-policy\r\n"
               "\n"
               "   terms_of_use_url=http://localhost:8080/tou   \n"
               "store_id = org.example.Play_Room2\n"
               "gate_earliest_year = 1920\n"
               "gate_age_threshold = 21\n";
    }
    testsupport::CaptureLog log;
    Settings s = content::LoadSettings(dir.path(), log);
    EXPECT_EQ(s.privacyPolicyUrl, "https://toys.example.org/legal/privacy-policy");
    EXPECT_EQ(s.termsOfUseUrl, "http://localhost:8080/tou");
    EXPECT_EQ(s.storeId, "org.example.Play_Room2");
    EXPECT_EQ(s.earliestYear, 1920);
    EXPECT_EQ(s.ageThreshold, 21);
    EXPECT_TRUE(log.errors.empty()) << log.errors.front();
}

TEST(Settings, BadAndUnsafeValuesKeepTheDefault) {
    const Settings defaults;
    const char* cases[] = {
        // unknown keys and broken lines
        "colour = red",
        "privacy_policy_url https://a.example/privacy-policy",
        // page addresses: wrong scheme, wrong path, no host, things a shell or a browser would act on
        "privacy_policy_url = file:///etc/passwd",
        "privacy_policy_url = javascript:alert(1)//privacy-policy",
        "privacy_policy_url = ftp://a.example/privacy-policy",
        "privacy_policy_url = https://a.example/privacy",
        "privacy_policy_url = https://a.example/privacy-policy?x=/privacy-policy",
        "privacy_policy_url = https:///privacy-policy",
        "privacy_policy_url = https://a.example/privacy-policy; rm -rf ~",
        "privacy_policy_url = https://a.example/$(reboot)/privacy-policy",
        "privacy_policy_url = https://user@evil.example/privacy-policy",
        "privacy_policy_url = https://a.example/x/../privacy-policy",
        "privacy_policy_url = https://-a.example/privacy-policy",
        "privacy_policy_url = 'https://a.example/privacy-policy'",
        "privacy_policy_url = https://a.example/privacy-policy\" --new-window",
        "privacy_policy_url = ",
        "terms_of_use_url = https://a.example/privacy-policy",
        "terms_of_use_url = https://a.example/stou",
        "terms_of_use_url = HTTPS://a.example/tou",
        "terms_of_use_url = https://a.example:99999999/tou",
        // store id: only letters, digits, dots and underscores
        "store_id = com.example&id=other",
        "store_id = com example",
        "store_id = com/example",
        "store_id = ",
        // gate limits
        "gate_earliest_year = nineteen",
        "gate_earliest_year = 1900.5",
        "gate_earliest_year = 99999999999",
        "gate_earliest_year = 12",
        "gate_age_threshold = -1",
        "gate_age_threshold = 17 years",
        "gate_age_threshold = ",
    };
    for (const char* line : cases) {
        testsupport::CaptureLog log;
        Settings s = content::ParseSettings(line, log);
        SCOPED_TRACE(line);
        EXPECT_EQ(s.privacyPolicyUrl, defaults.privacyPolicyUrl);
        EXPECT_EQ(s.termsOfUseUrl, defaults.termsOfUseUrl);
        EXPECT_EQ(s.storeId, defaults.storeId);
        EXPECT_EQ(s.earliestYear, defaults.earliestYear);
        EXPECT_EQ(s.ageThreshold, defaults.ageThreshold);
        ASSERT_EQ(log.errors.size(), 1u);
        EXPECT_NE(log.errors[0].find("line 1"), std::string::npos) << log.errors[0];
    }
}

TEST(Settings, OneBadLineSpoilsOnlyItself) {
    testsupport::CaptureLog log;
    Settings s = content::ParseSettings("store_id = bad id\nstore_id_typo = x\ngate_age_threshold = 30\n", log);
    EXPECT_EQ(s.storeId, Settings{}.storeId);
    EXPECT_EQ(s.ageThreshold, 30);
    ASSERT_EQ(log.errors.size(), 2u);
    EXPECT_NE(log.errors[1].find("line 2"), std::string::npos);
}
