// Preferences, the audio facade and the sound components.
#include <gtest/gtest.h>

#include "content/services.h"
#include "core/AudioComponents.h"
#include "core/MasterAudioMiniController.h"
#include "core/PrefsManager.h"
#include "engine/widgets.h"
#include "support/harness.h"

using testsupport::TestWorld;

namespace {

// Two scenes that each bring their own services object, as every real scene does.
struct ServiceScenes : ::testing::Test {
    TestWorld t{false};
    void SetUp() override {
        // Both indexes get the same builder, so loading scene 1 later brings a second set of
        // services into a world that already has one.
        for (int i = 0; i < 2; ++i)
            t.world().RegisterScene(i, [](engine::World& w) { content::AddServices(w); });
        t.world().LoadScene(0);
        // The test bodies fetch PrefsManager::instance() or the audio Instance straight away and
        // expect them to be set, so a step has to run before them.
        t.Step();
    }
};

}  // namespace

TEST_F(ServiceScenes, KeyTextsAndDefaults) {
    PrefsManager* p = PrefsManager::instance();
    ASSERT_NE(p, nullptr);
    // This read also writes: it puts the default 1 into the store, which is why the later read
    // without a default gets 1.
    EXPECT_EQ(p->GetInt(PrefsStrings::GameCounter, 1), 1);
    EXPECT_TRUE(t.store->HasKey("GameCounter")) << "the default is stored on a first read";
    EXPECT_EQ(p->GetInt(PrefsStrings::GameCounter), 1);

    // Key text and suffix are joined with nothing between them, and a counter that is not there
    // yet counts from 0, so this stores 0 + 1 under GameCounterWinFood.
    p->UpInt(PrefsStrings::GameCounterWin, "Food", 1);
    EXPECT_EQ(t.store->GetInt("GameCounterWinFood"), 1);
    EXPECT_FALSE(t.store->HasKey("GameCounterWin"));
    EXPECT_EQ(p->GetInt("GameCounterWinfood"), 0) << "key texts are case-sensitive";

    EXPECT_EQ(p->GetString(PrefsStrings::Sound), "");
    EXPECT_EQ(p->GetFloat(PrefsStrings::Sound), 0.0f);
    EXPECT_EQ(p->GetFloat(PrefsStrings::Sound, 2.5f), 2.5f);
    EXPECT_FALSE(t.store->HasKey("Sound")) << "the float default is not stored";
    EXPECT_FALSE(p->GetBool(PrefsStrings::Sound, "x"));
    // In C++ a string literal converts to bool more readily than to std::string, so an overload
    // taking a bool could swallow "Flag" as true. The absent Session1 key shows that the text was
    // used as a suffix.
    p->SetBool(PrefsStrings::Session, "Flag", true);
    EXPECT_TRUE(p->GetBool(PrefsStrings::Session, "Flag"));
    EXPECT_FALSE(t.store->HasKey("Session1")) << "a literal suffix is a suffix, not a boolean";

    // The store behind the facade outlives the run.
    t.ReopenStore();
    // The pointer fetched before the reopening is still in use, so the facade has to read through
    // the reopened store to find the 1 that UpInt wrote.
    EXPECT_EQ(p->GetInt("GameCounterWinFood"), 1);
    p->DelPrefs();
    EXPECT_TRUE(t.store->entries().empty());
}

TEST_F(ServiceScenes, CountersStopAtTheEndsOfTheirRange) {
    // Saturating: a count that wrapped would read as negative, or as a first play again.
    PrefsManager* p = PrefsManager::instance();
    struct Case {
        // The value put in the store, the step given to UpInt and the value expected back.
        // INT32_MAX + INT32_MAX would wrap to -2 in 32 bits and must stay at INT32_MAX instead.
        // The last row shows that a counter at the end is not stuck there: 2147483647 - 1 gives
        // 2147483646.
        int32_t stored, step, expected;
    } cases[] = {
        {INT32_MAX - 1, 1, INT32_MAX}, {INT32_MAX, 1, INT32_MAX}, {INT32_MAX, INT32_MAX, INT32_MAX},
        {INT32_MIN, -1, INT32_MIN},    {INT32_MAX, -1, INT32_MAX - 1},
    };
    for (const Case& c : cases) {
        // Written past the facade, so UpInt must take its starting value from the store in every
        // round and not from one it remembers.
        t.store->SetInt("GameCounterWinFood", c.stored);
        p->UpInt(PrefsStrings::GameCounterWin, "Food", c.step);
        EXPECT_EQ(t.store->GetInt("GameCounterWinFood"), c.expected) << c.stored << " + " << c.step;
    }
}

TEST_F(ServiceScenes, LaterCopiesDestroyThemselvesAndTheFirstStays) {
    PrefsManager* first = PrefsManager::instance();
    auto* audio = MasterAudioMiniController::Instance.get();
    ASSERT_NE(audio, nullptr);
    EXPECT_EQ(t.store->GetInt("Session"), 1);
    // The 5 is a mark made before the scene change; reading it back afterwards shows that the
    // surviving manager still sees the same counts.
    PrefsManager::instance()->UpInt(PrefsStrings::GameCounter, 5);

    t.world().LoadScene(1);
    // The second copies take themselves away by the end of this step, so the instances are
    // compared and counted after it.
    t.Step();
    EXPECT_EQ(PrefsManager::instance(), first);
    EXPECT_EQ(MasterAudioMiniController::Instance.get(), audio);
    EXPECT_EQ(t.world().FindComponents<PrefsManager>().size(), 1u);
    EXPECT_EQ(PrefsManager::instance()->GetInt(PrefsStrings::GameCounter), 5);
    EXPECT_EQ(t.store->GetInt("Session"), 1) << "one launch, however many scenes";

    PlaySoundIfPresent(SoundNames::box_open);
    EXPECT_EQ(t.mixer.Played().back(), "box_open");
}

TEST_F(ServiceScenes, MusicAndSoundVolumesAreSeparate) {
    auto* audio = MasterAudioMiniController::Instance.get();
    audio->SetMusic(0);
    EXPECT_EQ(t.mixer.playlistsVolume, 0.0f);
    EXPECT_EQ(t.mixer.groupsVolume, 1.0f);
    // The other way round: with sound off, turning the music back up must leave the groups at 0.
    audio->SetSound(0);
    audio->SetMusic(1);
    EXPECT_EQ(t.mixer.playlistsVolume, 1.0f);
    EXPECT_EQ(t.mixer.groupsVolume, 0.0f);
}

TEST(Sounds, WinFanfareAndSilenceWithoutTheFacade) {
    TestWorld t;
    auto& o = t.Create("o");
    auto& win = o.Add<WinSound>();
    t.Step();
    win.PlayWinSound();  // no facade: nothing is heard, nothing breaks
    EXPECT_TRUE(t.mixer.Played().empty());

    // The facade arrives after WinSound has already played once without it. The same component
    // must now be heard, so it cannot settle for good on there being no facade.
    t.Create("audio").Add<MasterAudioMiniController>();
    t.Step();
    win.PlayWinSound();
    // The whole list is compared, so the order counts, and the earlier silent call must not have
    // left sounds waiting to be played now.
    EXPECT_EQ(t.mixer.Played(), (std::vector<std::string>{"fireworks", "welldone", "victory"}));
}

TEST(Sounds, ButtonSoundsAndTheirCleanUp) {
    TestWorld t;
    t.Create("audio").Add<MasterAudioMiniController>();
    auto& b = t.Create("button");
    auto& button = b.Add<engine::Button>();
    b.Add<ButtonPlaySound>().SoundForThisButton = SoundNames::click;
    // A ButtonPlaySound on an object without a Button must get through its start with a null
    // ButtonForPlaySound.
    auto& lone = t.Create("no button").Add<ButtonPlaySound>();
    t.Step();
    button.Click();
    EXPECT_EQ(t.mixer.Played(), (std::vector<std::string>{"click"}));
    EXPECT_EQ(lone.ButtonForPlaySound, nullptr);
    t.world().Destroy(b);  // button and sound go together; nothing is left dangling
    t.world().Destroy(lone.gameObject());
    t.Step();
    EXPECT_EQ(t.world().FindComponent<ButtonPlaySound>(true), nullptr);
}

TEST(Sounds, SceneMusicStartsOnlyWithAMixer) {
    for (bool present : {true, false}) {
        TestWorld t;
        // Set before the music manager is added and stepped, because the playlist is expected to
        // start within that first step.
        t.mixer.present = present;
        t.Create("music").Add<GameSceneMusicManager>().PlayList = PlayListNames::Gameplay;
        t.Step();
        // The empty check comes first, so events[0] is not read when nothing was recorded.
        bool started = !t.mixer.events.empty() && t.mixer.events[0].kind == testsupport::RecordingMixer::Kind::Playlist &&
                       t.mixer.events[0].name == "Gameplay";
        EXPECT_EQ(started, present);
    }
}
