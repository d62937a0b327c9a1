// The mini-game controller and the play log, through real scenes stepped frame by frame.
#include <gtest/gtest.h>

#include <algorithm>

#include "content/services.h"
#include "core/AudioComponents.h"
#include "core/MasterAudioMiniController.h"
#include "core/PrefsManager.h"
#include "framework/MiniGameController.h"
#include "support/harness.h"

using testsupport::TestWorld;
using GameType = MiniGameController::GameType;

namespace {

// Fixture that builds a small world with a menu and one game scene, then lets each test score,
// step time and read back the log, the store and the mixer. The world's scene builder creates the
// controller, so the pointer here is only borrowed: it is set anew whenever scene 14 is built and
// belongs to that scene.
struct Play : ::testing::Test {
    TestWorld t{false};
    MiniGameController* controller = nullptr;
    // Read inside the scene builders, not when they are registered, so a test must change it
    // before Build() loads the scene.
    bool withServices = true;

    void Build() {
        // Scene 0 stands in for the menu; scene 14 is a feeding game with a goal of 3.
        t.world().RegisterScene(0, [this](engine::World& w) {
            if (withServices) content::AddServices(w);
        });
        t.world().RegisterScene(14, [this](engine::World& w) {
            if (withServices) content::AddServices(w);
            auto& o = w.Create("Controller");
            controller = &o.Add<MiniGameController>();
            controller->WinScore = 3;
            controller->_gameType = GameType::Food;
            controller->_winSound = &o.Add<WinSound>();
            controller->_animWin = &o.Add<engine::Animator>();
        });
        t.world().LoadScene(14);
        t.Step();
    }
    // One correct move: the score is static, shared by every controller, so it has to be raised
    // before the controller is asked to compare it with WinScore.
    void Score() {
        MiniGameController::Score += 1;
        controller->CheckScore();
    }
    std::vector<std::string> Lines(const std::string& prefix) const {
        std::vector<std::string> out;
        // rfind with position 0 can match only at the start of the line, which makes this a
        // starts-with test. That is why "dict [" picks out the finish block and passes over "dict
        // level_start[".
        for (auto& l : t.log.lines)
            if (l.rfind(prefix, 0) == 0) out.push_back(l);
        return out;
    }
};

}  // namespace

TEST_F(Play, WinsAtTheGoalAndReturnsToTheMenuTenSecondsLater) {
    Build();
    EXPECT_EQ(Lines("dict level_start"),
              (std::vector<std::string>{"dict level_start[level_name, food]", "dict level_start[level_count, 1]",
                                        "dict level_start[start_type, new_game]"}));
    EXPECT_EQ(Lines("gametype"), (std::vector<std::string>{"gametypeFood  rep  0"}));
    Score();
    Score();
    EXPECT_EQ(t.store->GetInt("FirstPlay"), 1) << "every correct move marks the first play";
    EXPECT_FALSE(controller->isWin());
    Score();
    EXPECT_TRUE(controller->isWin());
    EXPECT_EQ(t.mixer.Played(), (std::vector<std::string>{"fireworks", "welldone", "victory"}));
    EXPECT_EQ(controller->_animWin->triggers, (std::vector<std::string>{"Show"}));
    EXPECT_EQ(t.store->GetInt("GameCounterWinFood"), 1);
    EXPECT_EQ(t.store->GetInt("fromGame"), 1);

    // 9.9 s and then 0.2 s straddle the ten-second mark, so a return that comes too early fails as
    // surely as one that never comes.
    t.StepSeconds(9.9f);
    EXPECT_EQ(t.world().sceneIndex(), 14);
    t.StepSeconds(0.2f);
    EXPECT_EQ(t.world().sceneIndex(), 0);
    auto finish = Lines("dict [");
    ASSERT_EQ(finish.size(), 6u);
    EXPECT_EQ(finish[0], "dict [level_name, food]");
    EXPECT_EQ(finish[2], "dict [start_type, replay_game]") << "worked out after the win was counted";
    EXPECT_EQ(finish[3], "dict [result, win]");
    EXPECT_EQ(finish[4], "dict [time, 10]") << "the time includes the ten-second pause";
    EXPECT_EQ(finish[5], "dict [progress, 100]");
}

TEST_F(Play, AboveTheGoalIsNoWin) {
    Build();
    // The next move makes it 4 against a goal of 3: the win needs the exact score, not at least
    // the score.
    MiniGameController::Score = 3;
    Score();
    EXPECT_FALSE(controller->isWin());
}

TEST_F(Play, LeavingDuringTheWinPauseWritesNoFinishBlock) {
    Build();
    for (int i = 0; i < 3; ++i) Score();
    t.StepSeconds(2);
    controller->LoadScene(0);
    t.Step();
    EXPECT_EQ(t.world().sceneIndex(), 0);
    // 2 s and 12 s together run well past the ten-second pause. A return still pending would load
    // the menu again and make three loads instead of two (scene 14, then scene 0).
    t.StepSeconds(12);
    EXPECT_TRUE(Lines("dict [").empty());
    EXPECT_EQ(t.world().sceneLoads(), 2) << "the pending return went with its scene";
}

TEST_F(Play, LeavingEarlyReportsTheProgress) {
    Build();
    Score();
    // The extra 0.05 s keeps the summed frame times clear of the 3-second edge, as the log shows
    // whole seconds.
    t.StepSeconds(3.05f);
    controller->LoadScene(0);
    auto finish = Lines("dict [");
    ASSERT_EQ(finish.size(), 6u);
    EXPECT_EQ(finish[3], "dict [result, leave]");
    EXPECT_EQ(finish[4], "dict [time, 3]");
    // One of three in single precision: 1/3 is taken first and then multiplied by 100, which gives
    // 33.333336 and prints as 33.33334. Multiplying first would print 33.33333.
    EXPECT_EQ(finish[5], "dict [progress, 33.33334]");
    EXPECT_EQ(t.store->GetInt("fromGame"), 1);
}

TEST_F(Play, ASecondPlayIsAReplayAndCountsAgain) {
    Build();
    for (int i = 0; i < 3; ++i) Score();
    t.StepSeconds(10.1f);
    t.world().LoadScene(14);
    t.Step();
    // The log still holds the first play's start block, so back() takes the latest one.
    EXPECT_EQ(Lines("dict level_start[start_type").back(), "dict level_start[start_type, replay_game]");
    EXPECT_EQ(Lines("dict level_start[level_count").back(), "dict level_start[level_count, 2]");
    // The first play left the static score at 3; without a reset at the start, the next move would
    // make 4 and the goal could not be met.
    EXPECT_EQ(MiniGameController::Score, 0);
}

TEST_F(Play, WithoutServicesThePlayStillWorksSilently) {
    withServices = false;
    Build();
    for (int i = 0; i < 3; ++i) Score();
    EXPECT_TRUE(controller->isWin());
    EXPECT_TRUE(t.mixer.Played().empty());
    EXPECT_FALSE(t.store->HasKey("GameCounter"));
    EXPECT_TRUE(Lines("dict").empty());
    t.StepSeconds(10.1f);
    EXPECT_EQ(t.world().sceneIndex(), 0);
}

TEST_F(Play, AGoalOfNothingReportsNoProgress) {
    Build();
    controller->WinScore = 0;
    // Score and goal are both 0 here, so a plain division would give NaN rather than 0.
    controller->LoadScene(0);
    EXPECT_EQ(Lines("dict [progress").back(), "dict [progress, 0]");
}

#ifdef NDEBUG  // a Debug build stops at the mistake, as it should
TEST_F(Play, AGameTypeWithoutANameCountsNoWinAndSaysSoOnce) {
    Build();
    controller->_gameType = static_cast<GameType>(99);
    for (int i = 0; i < 3; ++i) Score();
    EXPECT_TRUE(controller->isWin());
    // The win key is this prefix plus the type's name, as in GameCounterWinFood; with an empty
    // name the bare prefix would be written.
    EXPECT_FALSE(t.store->HasKey("GameCounterWin"));
    // Set back to 2 so that the next move lands on the goal of 3 once more and the win runs a
    // second time, yet the error is logged once.
    MiniGameController::Score = 2;
    Score();  // won again
    EXPECT_EQ(std::count_if(t.log.errors.begin(), t.log.errors.end(),
                            [](const std::string& e) { return e.find("game type without a name") != std::string::npos; }),
              1);
}
#endif

// 15 and 16 mark the upper edge: 15 still maps to its own scene, while 16, like zero, negative and
// far too large values, falls back to scene 0, the menu.
TEST(GameTypes, SceneIndexRule) {
    struct Case {
        int value;
        int scene;
    } cases[] = {{1, 1}, {7, 7}, {15, 15}, {16, 0}, {0, 0}, {-3, 0}, {99, 0}};
    for (auto c : cases) EXPECT_EQ(MiniGameController::SceneIndexOf(static_cast<GameType>(c.value)), c.scene) << c.value;
    EXPECT_STREQ(MiniGameController::GameTypeName(GameType::BirdsFishes), "BirdsFishes");
}
