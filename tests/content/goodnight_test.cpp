// The gentle end to play time in the real scenes: a limit used up in the middle of a game lets
// the game end first, then the menu shows the goodnight picture instead of the board; the music
// fades, the board behind does not answer, and only a grown-up through the padlock's gate, or the
// next day, brings the board back.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "content/content.h"
#include "content/play_limit_row.h"
#include "content/settings.h"
#include "core/PlayLimit.h"
#include "framework/MiniGameController.h"
#include "framework/TurnDevice.h"
#include "menu/GoodNight.h"
#include "menu/PlayLimitChoice.h"
#include "support/harness.h"

using engine::GameObject;
using testsupport::TestWorld;

namespace {

struct Evening {
    TestWorld t{false};
    std::vector<std::string> moments;

    // A family whose settings.txt gives ten minutes a day, and whose child has played `seconds`
    // of them today.
    explicit Evening(int seconds) {
        content::Settings s;
        s.dailyLimitMinutes = 10;
        content::SetCurrentSettings(s);
        content::AddSprites(t.sprites);
        content::RegisterScenes(t.world());
        t.world().SetMomentListener([this](std::string_view m) { moments.emplace_back(m); });
        t.store->SetInt("IsPrivacyAgree", 1);
        t.store->SetInt("RateShow", 1);
        t.store->SetInt("RateGood", 1);  // no rate prompt in the way
        PlayLimit(*t.store, t.clock).CountPlay(seconds);
    }
    ~Evening() { content::SetCurrentSettings({}); }

    void Load(int scene) {
        t.world().LoadScene(scene);
        t.Step();
    }
    GameObject& Get(const std::string& path) {
        GameObject* o = t.world().Find(path);
        EXPECT_NE(o, nullptr) << path;
        return *o;
    }
    void Tap(const std::string& path) { t.Tap(Get(path).Position().xy()); }
    GoodNight& Night() { return *t.world().FindComponent<GoodNight>(); }
    int Goodnights() const { return static_cast<int>(std::count(moments.begin(), moments.end(), "goodnight")); }
};

}  // namespace

TEST(GoodNight, TheGameInHandEndsFirstThenTheMenuSaysGoodnight) {
    Evening e(590);
    e.Load(14);
    e.t.StepSeconds(30);
    EXPECT_GE(PlayLimit(*e.t.store, e.t.clock).SecondsToday(), 600) << "the limit is used up mid-game";
    EXPECT_EQ(e.t.world().sceneIndex(), 14) << "and the game goes on";

    auto* game = e.t.world().FindComponent<MiniGameController>();
    MiniGameController::Score = game->WinScore;
    game->CheckScore();
    e.t.StepSeconds(11);
    ASSERT_EQ(e.t.world().sceneIndex(), 0);
    EXPECT_TRUE(e.Night().showing());
    EXPECT_TRUE(e.Get("GoodNight/Picture").activeInHierarchy());
    EXPECT_EQ(e.Goodnights(), 1);

    // The music fades away, and the board behind the picture does not answer.
    e.t.StepSeconds(GoodNight::kFadeSeconds + 1);
    EXPECT_FLOAT_EQ(e.t.mixer.playlistsVolume, 0);
    e.Tap("Menu/MenuPanel/GameList/Board/Food");
    e.t.StepSeconds(1);
    EXPECT_EQ(e.t.world().sceneIndex(), 0);

    // A restart the same day: the picture again at once.
    e.t.ReopenStore();
    e.Load(0);
    EXPECT_TRUE(e.Night().showing());
    EXPECT_EQ(e.Goodnights(), 2);

    // The padlock and a grown-up's year: the board again, with its music, for the rest of the day.
    e.t.StepSeconds(0.5f);
    e.Tap("GoodNight/Picture/Parents");
    e.t.StepSeconds(0.5f);
    for (char d : std::string("1980")) e.Tap(std::string("ParentControl/Gate/Card/Pad/Key") + d);
    EXPECT_FALSE(e.Night().showing());
    EXPECT_FALSE(e.Get("GoodNight/Picture").activeSelf());
    EXPECT_FLOAT_EQ(e.t.mixer.playlistsVolume, 1);
    e.Load(0);
    EXPECT_FALSE(e.Night().showing()) << "open for the rest of the day";
    e.Tap("Menu/MenuPanel/StartPage/Start/Button");
    e.t.StepSeconds(2);
    e.Tap("Menu/MenuPanel/GameList/Board/Food");
    e.t.Step();
    EXPECT_EQ(e.t.world().sceneIndex(), 14);
}

TEST(GoodNight, ShowsOnAnUprightPhoneAndTheNextDayEndsItByItself) {
    Evening e(600);
    e.t.world().SetScreenSize(1080, 1920);  // narrower than a game can be played on
    e.Load(0);
    e.t.StepSeconds(1);
    auto* turn = e.t.world().FindComponent<TurnDevice>();
    ASSERT_NE(turn, nullptr);
    EXPECT_TRUE(e.Night().showing());
    EXPECT_FALSE(turn->showing()) << "nothing to turn the phone for";

    e.t.clock.now += 86400;  // morning
    e.t.StepSeconds(3);
    EXPECT_FALSE(e.Night().showing());
    EXPECT_TRUE(turn->showing()) << "the board asks for the phone to be turned again";
}

// The grown-ups' control: minus and plus step through the choices and stop at either end, the
// chip turns between a day and each time, and the first touch makes settings.txt's starting value
// the grown-up's own.
TEST(PlayTimeControl, StepsThroughTheChoicesAndStoresEachTap) {
    TestWorld t(false);
    content::Settings s;
    s.dailyLimitMinutes = 20;
    content::SetCurrentSettings(s);
    auto& choice = content::AddPlayLimitRow(t.world(), t.Create("Limit"), 0);
    t.Step();
    EXPECT_EQ(choice.value->text(), "20 min");
    EXPECT_EQ(choice.period->text(), "a day");
    EXPECT_FALSE(choice.Limit().chosen());

    choice.TogglePer();
    EXPECT_EQ(t.store->GetInt(PlayLimit::kMinutesKey, -1), 20) << "the starting value, now chosen";
    EXPECT_EQ(choice.Limit().per(), PlayLimit::Per::Session);
    EXPECT_EQ(choice.period->text(), "each time");

    for (int i = 0; i < 9; ++i) choice.More();
    EXPECT_EQ(choice.Limit().Minutes(), 60);
    EXPECT_EQ(choice.value->text(), "60 min");
    for (int i = 0; i < 9; ++i) choice.Less();
    EXPECT_EQ(choice.Limit().Minutes(), 0);
    EXPECT_EQ(choice.value->text(), "Off");
    choice.More();
    EXPECT_EQ(t.store->GetInt(PlayLimit::kMinutesKey, -1), 10);
    EXPECT_EQ(choice.Limit().per(), PlayLimit::Per::Session) << "stepping keeps what the minutes are for";
    content::SetCurrentSettings({});
}

// Through the padlock's gate to the grown-ups' corner: the control there starts from settings.txt's
// ten minutes, a tap on plus makes it fifteen, and the menu keeps to that.
TEST(GoodNight, AGrownUpChoosesTheLimitInTheCorner) {
    Evening e(0);
    e.t.world().SetScreenSize(2048, 1536);
    e.Load(0);
    e.t.StepSeconds(0.5f);
    e.Tap("Menu/MenuPanel/StartPage/Parents");
    e.t.StepSeconds(0.5f);
    for (char d : std::string("1980")) e.Tap(std::string("ParentControl/Gate/Card/Pad/Key") + d);
    e.t.StepSeconds(0.5f);
    ASSERT_TRUE(e.Get("Corner/Page").activeInHierarchy());
    auto* choice = e.Get("Corner/Page/Card/Limit").Get<PlayLimitChoice>();
    ASSERT_NE(choice, nullptr);
    EXPECT_EQ(choice->value->text(), "10 min");
    e.Tap("Corner/Page/Card/Limit/More");
    EXPECT_EQ(e.t.store->GetInt(PlayLimit::kMinutesKey, -1), 15);
    EXPECT_EQ(choice->value->text(), "15 min");
    e.Tap("Corner/Page/Card/Close");

    PlayLimit(*e.t.store, e.t.clock).CountPlay(14 * 60);
    e.Load(0);
    EXPECT_FALSE(e.Night().showing());
    PlayLimit(*e.t.store, e.t.clock).CountPlay(60);
    e.Load(0);
    EXPECT_TRUE(e.Night().showing()) << "fifteen minutes, not the ten settings.txt started with";
}
