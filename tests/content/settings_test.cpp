// The settings file: good values are taken, anything else keeps its default with one error line.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include <sys/stat.h>

#include "content/settings.h"
#include "support/harness.h"

using content::Settings;

// No settings.txt is written into the folder, so the load falls back on the built-in values. A
// missing file is an ordinary start: the two checks on the log at the end want neither an error
// nor a plain line.
TEST(Settings, DefaultsWithoutAFile) {
    testsupport::TempDir dir;
    testsupport::CaptureLog log;
    Settings s = content::LoadSettings(dir.path(), log);
    // No page address of ours until a distributor names one: the game shows its own pages.
    EXPECT_EQ(s.privacyPolicyUrl, "");
    EXPECT_EQ(s.termsOfUseUrl, "");
    EXPECT_EQ(s.storeId, "com.playroom.toddlers");
    EXPECT_EQ(s.RatingPageUrl(), "market://details?id=com.playroom.toddlers");
    // RatingPageUrl works its answer out at each call, so setting the flag after the load is
    // enough to change it. In a browser the store app's address is not used, and with no store_url
    // given there is nothing to put in its place.
    s.browser = true;
    EXPECT_EQ(s.RatingPageUrl(), "");
    EXPECT_EQ(s.earliestYear, 1900);
    EXPECT_EQ(s.ageThreshold, 17);
    EXPECT_EQ(s.dailyLimitMinutes, 0) << "no limit unless someone sets one";
    EXPECT_TRUE(log.errors.empty());
    EXPECT_TRUE(log.lines.empty());
}

TEST(Settings, TheFileOverridesWhatItGetsRight) {
    testsupport::TempDir dir;
    {
        // The stream lives only in this block: its destructor flushes and closes the file before
        // LoadSettings opens it. Without the block the text could still sit in the stream's buffer
        // and the file would read as empty.
        std::ofstream out(dir.path() + "/settings.txt");
        // The text mixes the forms a line may take: a comment, a CRLF ending, an empty line,
        // spaces around the whole line and none around the equals sign. The store_url value holds
        // a second equals sign, so a key has to end at the first one.
        out << "# our own pages\n"
               "privacy_policy_url = https://toys.example.org/legal/privacy-policy\r\n"
               "\n"
               "   terms_of_use_url=http://localhost:8080/tou   \n"
               "store_id = org.example.Play_Room2\n"
               "store_url = https://store.example.org/apps/details?id=org.example.Play_Room2\n"
               "gate_earliest_year = 1920\n"
               "gate_age_threshold = 21\n"
               "daily_limit_minutes = 45\n";
    }
    testsupport::CaptureLog log;
    Settings s = content::LoadSettings(dir.path(), log);
    // The exact comparison also proves that the carriage return was cut off the value.
    EXPECT_EQ(s.privacyPolicyUrl, "https://toys.example.org/legal/privacy-policy");
    EXPECT_EQ(s.termsOfUseUrl, "http://localhost:8080/tou");
    EXPECT_EQ(s.storeId, "org.example.Play_Room2");
    EXPECT_EQ(s.RatingPageUrl(), "market://details?id=org.example.Play_Room2");
    s.browser = true;
    EXPECT_EQ(s.RatingPageUrl(), "https://store.example.org/apps/details?id=org.example.Play_Room2");
    EXPECT_EQ(s.earliestYear, 1920);
    EXPECT_EQ(s.ageThreshold, 21);
    EXPECT_EQ(s.dailyLimitMinutes, 45);
    EXPECT_TRUE(log.errors.empty()) << log.errors.front();
}

// Each line is parsed alone with a fresh log, and all seven values are compared, so a refused line
// may not change another key's value either.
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
        // the store's web page: https only, a plain query at most
        "store_url = http://store.example.org/apps/playroom",
        "store_url = market://details?id=x",
        "store_url = https://store.example.org/apps?id=x;reboot",
        "store_url = https://store.example.org/apps?id=<script>",
        // gate limits
        "gate_earliest_year = nineteen",
        "gate_earliest_year = 1900.5",
        "gate_earliest_year = 99999999999",
        "gate_earliest_year = 12",
        "gate_age_threshold = -1",
        "gate_age_threshold = 17 years",
        "gate_age_threshold = ",
        // the play-time limit: only the minutes a grown-up could choose in the game
        "daily_limit_minutes = 7",
        "daily_limit_minutes = -10",
        "daily_limit_minutes = 1440",
        "daily_limit_minutes = 10 minutes",
        "daily_limit_minutes = ten",
        "daily_limit_minutes = ",
    };
    for (const char* line : cases) {
        testsupport::CaptureLog log;
        // The text goes in without a closing newline, so a last line that just ends is still
        // parsed and reported.
        Settings s = content::ParseSettings(line, log);
        SCOPED_TRACE(line);
        EXPECT_EQ(s.privacyPolicyUrl, defaults.privacyPolicyUrl);
        EXPECT_EQ(s.termsOfUseUrl, defaults.termsOfUseUrl);
        EXPECT_EQ(s.storeId, defaults.storeId);
        EXPECT_EQ(s.storeUrl, defaults.storeUrl);
        EXPECT_EQ(s.earliestYear, defaults.earliestYear);
        EXPECT_EQ(s.ageThreshold, defaults.ageThreshold);
        EXPECT_EQ(s.dailyLimitMinutes, defaults.dailyLimitMinutes);
        // This has to be an ASSERT: the next check reads errors[0], which does not exist in an
        // empty log. A failure here ends the test, and the cases after it do not run.
        ASSERT_EQ(log.errors.size(), 1u);
        EXPECT_NE(log.errors[0].find("line 1"), std::string::npos) << log.errors[0];
    }
}

TEST(Settings, OneBadLineSpoilsOnlyItself) {
    testsupport::CaptureLog log;
    // The second key begins with the known key store_id but is refused, so keys must match whole.
    // The third line still counts after two bad ones.
    Settings s = content::ParseSettings("store_id = bad id\nstore_id_typo = x\ngate_age_threshold = 30\n", log);
    EXPECT_EQ(s.storeId, Settings{}.storeId);
    EXPECT_EQ(s.ageThreshold, 30);
    ASSERT_EQ(log.errors.size(), 2u);
    EXPECT_NE(log.errors[1].find("line 2"), std::string::npos);
}

TEST(Settings, ALaterBadLineKeepsWhatAnEarlierGoodLineSet) {
    testsupport::CaptureLog log;
    Settings s = content::ParseSettings("gate_age_threshold = 30\n# again\ngate_age_threshold = old\n"
                                        "store_id = bad id\n",
                                        log);
    EXPECT_EQ(s.ageThreshold, 30);
    ASSERT_EQ(log.errors.size(), 2u);
    EXPECT_NE(log.errors[0].find("line 3"), std::string::npos) << log.errors[0];
    EXPECT_NE(log.errors[0].find("keeping the value of line 1"), std::string::npos) << log.errors[0];
    EXPECT_NE(log.errors[1].find("keeping the default"), std::string::npos) << log.errors[1];
}

TEST(Settings, AByteOrderMarkAtTheStartIsSkipped) {
    testsupport::CaptureLog log;
    // If the three mark bytes stayed, they would become part of the first key, which would then be
    // unknown and cost an error line.
    Settings s = content::ParseSettings("\xEF\xBB\xBFgate_age_threshold = 30\r\n", log);
    EXPECT_EQ(s.ageThreshold, 30);
    EXPECT_TRUE(log.errors.empty()) << log.errors.front();
}

// Whatever a file holds reaches the log only as printable text: no terminal escapes, no control
// bytes, no broken UTF-8, and not much of it.
TEST(Settings, TheLogNeverEchoesControlBytes) {
    testsupport::CaptureLog log;
    // The literal is split after \x9b because a hex escape takes in every hex digit that follows,
    // and the 3 and 1 would be read as part of it. The 500 letters at the end make the key far
    // longer than the message may be.
    std::string key = "\x1b]0;owned\x07\x1b[2J\xc2\x9b" "31m\x01\xff\xc3(\x7f" + std::string(500, 'k');
    content::ParseSettings("Größe = 1\n" + key + " = 1\n", log);
    ASSERT_EQ(log.errors.size(), 2u);
    EXPECT_NE(log.errors[0].find("'Größe'"), std::string::npos) << log.errors[0];  // plain UTF-8 stays readable
    EXPECT_LT(log.errors[1].size(), 200u);
    for (const std::string& e : log.errors) {
        for (size_t i = 0; i < e.size(); ++i) {
            // Plain char may be signed, and then the bytes of a readable ö would be negative and
            // fail the test for values below 0x20.
            unsigned char c = static_cast<unsigned char>(e[i]);
            EXPECT_FALSE(c < 0x20 || c == 0x7f) << "byte " << i << " of " << e;
            // In UTF-8 the control characters U+0080 to U+009F are written as C2 followed by 80 to
            // 9F. From C2 A0 on the pair is no longer a control character, so only a smaller
            // second byte fails.
            if (c == 0xc2 && i + 1 < e.size()) {
                EXPECT_FALSE(static_cast<unsigned char>(e[i + 1]) < 0xa0) << e;
            }
        }
    }
    // The control bytes are spelled out as text, not dropped: 1B becomes the four characters \x1B.
    EXPECT_NE(log.errors[1].find("\\x1B]0;owned\\x07"), std::string::npos) << log.errors[1];
}

// Only a regular file of at most 64 KB is read; anything else is one error line and the defaults,
// at once (a FIFO must not hang the start, /dev/zero must not fill the memory).
TEST(Settings, OnlyASmallRegularFileIsRead) {
    struct Case {
        const char* name;
        std::function<void(const std::string&)> make;
        bool read;
    };
    // The lambdas below hold this string by reference, so it has to outlive the list of cases.
    const std::string good = "gate_age_threshold = 30\n";
    std::vector<Case> cases = {
        {"regular", [&](const std::string& p) { std::ofstream(p) << good; }, true},
        {"at the limit",
         [&](const std::string& p) {
             // The setting takes 24 bytes, and newlines fill the rest up to exactly the limit.
             // Empty lines give no errors, so the size alone is tested.
             std::ofstream(p) << good << std::string(content::kMaxSettingsBytes - good.size(), '\n');
         },
         true},
        {"one byte over",
         [&](const std::string& p) {
             // The good line still stands at the very start, so a loader that merely cut the file
             // at the limit would return 30 and fail here: a file too long is refused whole.
             std::ofstream(p) << good << std::string(content::kMaxSettingsBytes - good.size() + 1, '\n');
         },
         false},
        {"a link to a regular file",
         [&](const std::string& p) {
             std::ofstream(p + ".real") << good;
             std::filesystem::create_symlink(p + ".real", p);
         },
         true},
        {"a link to /dev/zero", [](const std::string& p) { std::filesystem::create_symlink("/dev/zero", p); }, false},
        {"a FIFO", [](const std::string& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); }, false},
        {"a folder", [](const std::string& p) { std::filesystem::create_directory(p); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::TempDir dir;
        // Every case makes its file under the same name, so each needs a folder of its own.
        c.make(dir.path() + "/settings.txt");
        testsupport::CaptureLog log;
        Settings s = content::LoadSettings(dir.path(), log);
        // The threshold shows whether the file was used: 30 comes from its text, the default from
        // a refusal.
        EXPECT_EQ(s.ageThreshold, c.read ? 30 : Settings{}.ageThreshold);
        EXPECT_EQ(log.errors.size(), c.read ? 0u : 1u);
    }
}
