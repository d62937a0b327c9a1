// The grown-ups' words: every language has every text, and every text fits its box on every
// screen shape, measured with the fonts the game really draws with.
#include <gtest/gtest.h>

#include <set>

#include "content/content.h"
#include "content/play_limit_row.h"
#include "content/settings.h"
#include "content/words.h"
#include "engine/text.h"
#include "menu/PlayLimitChoice.h"
#include "platform/text/fonts.h"
#include "support/harness.h"

namespace {

std::map<std::string, std::map<std::string, std::string>> AllWords() {
    std::map<std::string, std::map<std::string, std::string>> out;
    for (const content::WordsFile& f : content::BuiltInWords()) out[f.lang] = content::ParseWords(f.text);
    return out;
}

}  // namespace

TEST(Words, EveryLanguageHasEveryTextAndNoOther) {
    auto all = AllWords();
    const std::set<std::string> wanted = {"en", "de", "fr", "es", "pt", "it", "ru", "tr", "zh-Hans", "ja"};
    std::set<std::string> have;
    for (auto& [lang, words] : all) have.insert(lang);
    for (const std::string& lang : wanted) EXPECT_TRUE(have.count(lang)) << lang;
    const auto& english = all.at("en");
    ASSERT_FALSE(english.empty());
    for (auto& [lang, words] : all) {
        for (auto& [key, text] : english) {
            auto it = words.find(key);
            ASSERT_NE(it, words.end()) << lang << " lacks " << key;
            EXPECT_FALSE(it->second.empty()) << lang << " " << key;
        }
        for (auto& [key, text] : words) EXPECT_TRUE(english.count(key)) << lang << " has an unknown key " << key;
    }
}

TEST(Words, TheLanguageFollowsTheReadersWishes) {
    struct Case {
        std::vector<std::string> wanted;
        const char* lang;
    };
    const Case cases[] = {
        {{"de_DE.UTF-8"}, "de"},
        {{"pt-BR", "en-US"}, "pt"},
        {{"nl-NL", "fr-CA", "en"}, "fr"},     // the first we speak wins
        {{"zh-CN"}, "zh-Hans"},
        {{"zh-Hans-HK"}, "zh-Hans"},
        {{"zh_TW.UTF-8", "ja_JP"}, "ja"},   // no traditional script: on to the next wish
        {{"zh-Hant"}, "en"},
        {{"C"}, "en"},
        {{"POSIX", "tr_TR@euro"}, "tr"},
        {{}, "en"},
        {{"", "xx"}, "en"},
    };
    for (const Case& c : cases) EXPECT_EQ(content::PickLanguage(c.wanted), c.lang) << c.wanted.size();
}

TEST(Words, LinesBreakAtSpacesAndBetweenChineseCharacters) {
    engine::RoughTextMeter rough;  // Latin letters 0.55 em, spaces 0.3, CJK 1 em
    struct Case {
        const char* text;
        float width;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"aa bb cc", 3.0f, {"aa bb", "cc"}},
        {"aa\nbb cc", 10.0f, {"aa", "bb cc"}},
        {"aaaaaaaa", 2.0f, {"aaa", "aaa", "aa"}},  // too long: broken between letters
        {"音乐音乐音乐", 3.0f, {"音乐音", "乐音乐"}},
        {"音乐。音乐", 2.0f, {"音", "乐。", "音乐"}},  // a full stop never starts a line
    };
    for (const Case& c : cases)
        EXPECT_EQ(engine::TextBox::Wrap(c.text, c.width, 1.0f, "en", false, rough), c.lines) << c.text;
}

// Every text box of the menu, in every language, on a phone held upright and sideways, a tablet and
// a desktop: each fits at a size it may shrink to, without breaking a word.
TEST(Words, EveryTextFitsItsBoxOnEveryScreen) {
    platform::FontBook fonts;
    ASSERT_TRUE(fonts.ready());
    engine::UseTextMeter(&fonts);
    const std::pair<int, int> shapes[] = {{1080, 1920}, {2340, 1080}, {2048, 1536}, {1920, 1080}};
    for (const std::string& lang : content::Languages()) {
        ASSERT_FALSE(fonts.FontFile(lang).empty()) << lang;
        content::SetLanguage(lang);
        for (auto [w, h] : shapes) {
            SCOPED_TRACE(lang + " " + std::to_string(w) + "x" + std::to_string(h));
            testsupport::TestWorld t(false);
            content::AddSprites(t.sprites);
            content::SetCurrentSettings(content::Settings{});
            content::RegisterScenes(t.world());
            t.world().SetScreenSize(w, h);
            t.world().LoadScene(0);
            t.Step();
            auto boxes = t.world().FindComponents<engine::TextBox>(true);
            EXPECT_GE(boxes.size(), 11u);
            for (engine::TextBox* box : boxes) {
                EXPECT_TRUE(box->fits()) << box->gameObject().Path() << ": " << box->text();
                EXPECT_FALSE(box->lines().empty()) << box->gameObject().Path();
            }
        }
    }
    content::SetLanguage("en");
    engine::UseTextMeter(nullptr);
}

// The play-time control shows one of several texts at a time: every one of them fits, in every
// language.
TEST(Words, EveryPlayTimeChoiceFitsItsChip) {
    platform::FontBook fonts;
    ASSERT_TRUE(fonts.ready());
    engine::UseTextMeter(&fonts);
    for (const std::string& lang : content::Languages()) {
        SCOPED_TRACE(lang);
        content::SetLanguage(lang);
        testsupport::TestWorld t(false);
        auto& choice = content::AddPlayLimitRow(t.world(), t.Create("Limit"), 0);
        for (PlayLimit::Per per : {PlayLimit::Per::Day, PlayLimit::Per::Session}) {
            for (int32_t minutes : PlayLimit::kChoices) {
                choice.Limit().Choose(minutes, per);
                choice.Refresh();
                EXPECT_TRUE(choice.value->fits()) << choice.value->text();
                EXPECT_TRUE(choice.period->fits()) << choice.period->text();
            }
        }
        for (engine::TextBox* box : t.world().FindComponents<engine::TextBox>(true))
            EXPECT_TRUE(box->fits()) << box->gameObject().Path() << ": " << box->text();
    }
    content::SetLanguage("en");
    engine::UseTextMeter(nullptr);
}

// The child's screens have no words: no game has a text box, and the menu shows none once the
// grown-ups' cards are away.
TEST(Words, TheChildsScreensShowNoWord) {
    for (int scene = 0; scene <= 15; ++scene) {
        SCOPED_TRACE(scene);
        testsupport::TestWorld t(false);
        content::AddSprites(t.sprites);
        content::SetCurrentSettings(content::Settings{});
        content::RegisterScenes(t.world());
        t.store->SetInt("IsPrivacyAgree", 1);
        t.world().LoadScene(scene);
        t.StepSeconds(1);
        if (scene > 0) {
            EXPECT_TRUE(t.world().FindComponents<engine::TextBox>(true).empty());
        }
        for (engine::TextBox* box : t.world().FindComponents<engine::TextBox>())
            ADD_FAILURE() << "words on the child's screen: " << box->gameObject().Path();
    }
}
