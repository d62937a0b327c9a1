/*
 * Runs one play from its start to the change of scene. OnStart logs the start and launches Timer,
 * while each correct drop raises Score and then calls CheckScore, which begins the win sequence
 * when the goal is met. A play ends through LoadMenu after a win or through LoadScene on request,
 * and both hand over the uncounted seconds before the scene is replaced. _isWin tells LoadScene
 * whether the play was abandoned or already won.
 */
#include "framework/MiniGameController.h"

#include <cctype>

#include "core/AudioComponents.h"
#include "core/PlayLimit.h"
#include "core/PrefsManager.h"
#include "engine/mistake.h"
#include "engine/services.h"
#include "engine/store.h"
#include "stats/AnalitycController.h"
#include "stats/PlayHistory.h"

int32_t MiniGameController::Score = 0;

// These names also build the win counter's key and, in lower case, the play log's level name, so
// changing a string separates a game from its stored counts.
const char* MiniGameController::GameTypeName(GameType g) {
    switch (g) {
        case GameType::Geometry: return "Geometry";
        case GameType::Clothes: return "Clothes";
        case GameType::Count: return "Count";
        case GameType::Windows: return "Windows";
        case GameType::Applique: return "Applique";
        case GameType::Room: return "Room";
        case GameType::KitchenBath: return "KitchenBath";
        case GameType::Sizes: return "Sizes";
        case GameType::Fridge: return "Fridge";
        case GameType::Conformity: return "Conformity";
        case GameType::Patches: return "Patches";
        case GameType::BirdsFishes: return "BirdsFishes";
        case GameType::Bedroom: return "Bedroom";
        case GameType::Food: return "Food";
        case GameType::Kitchen: return "Kitchen";
        case GameType::Pool: return "Pool";
    }
    return "";
}

// Kitchen (15) gives 15, while Pool (16) falls outside the range and gives 0.
int32_t MiniGameController::SceneIndexOf(GameType g) {
    auto n = static_cast<int32_t>(g);
    return n >= 1 && n <= 15 ? n : 0;
}

// Score is static and survives a scene change, so the last play's points have to be cleared before
// the first drop.
void MiniGameController::OnCreate() { Score = 0; }

void MiniGameController::OnStart() {
    Score = 0;
    _isWin = false;
    auto* prefs = PrefsManager::instance();
    if (!prefs) return;
    prefs->UpInt(PrefsStrings::GameCounter, 1);
    auto* stats = AnalitycController::instance();
    if (!stats) return;
    stats->LogEventLevelStart(LevelName(), GetStartType());
    GameTime = 0;
    _uncountedPlay = 0;
    StartRoutine(Timer());
}

void MiniGameController::CheckScore() {
    world().store().SetInt("FirstPlay", 1);
    // Equality lets the win start on the exact move that reaches the goal: with WinScore 5, scores
    // 1 to 4 return here and 5 goes on.
    if (Score != WinScore) return;
    ShowWinAnim();
    _isWin = true;
    const std::string name = GameTypeName(_gameType);
    // Only broken scene data makes a game type without a name; its wins are not counted under the
    // bare counter key.
    if (name.empty())
        return engine::Mistake(world().log(), "a game type without a name: " + std::to_string(static_cast<int>(_gameType)));
    if (auto* prefs = PrefsManager::instance()) prefs->UpInt(PrefsStrings::GameCounterWin, name, 1);
    // Reported at the moment of the win, so the record does not depend on the ten-second wait in
    // LoadMenu running to its end.
    if (auto* stats = AnalitycController::instance()) stats->KeepPlayTime(LevelName(), GameTime, true);
}

void MiniGameController::ShowWinAnim() {
    if (_animWin) _animWin->SetTrigger("Show");
    if (_winSound) _winSound->PlayWinSound();
    StartRoutine(LoadMenu(10));
}

engine::Routine MiniGameController::LoadMenu(float delay) {
    world().store().SetInt("fromGame", 1);
    co_await engine::Wait{delay};
    if (auto* stats = AnalitycController::instance())
        stats->LogEventLevelFinish(LevelName(), GetStartType(), "win", GameTime, GetProgress());
    // Timer hands over full batches of ten, so up to nine seconds may remain: after 47 seconds, 40
    // are counted and 7 are handed over here.
    CountPlayTime();
    world().LoadScene(0);
}

void MiniGameController::LoadScene(int32_t num) {
    // An unwon play is logged as "leave"; a won one that is left before LoadMenu finishes goes to
    // EndWonPlay instead.
    if (auto* stats = AnalitycController::instance(); stats && !_isWin)
        stats->LogEventLevelFinish(LevelName(), GetStartType(), "leave", GameTime, GetProgress());
    else if (stats)
        stats->EndWonPlay(LevelName(), GameTime);
    CountPlayTime();
    world().store().SetInt("fromGame", 1);
    world().LoadScene(num);
}

engine::Routine MiniGameController::Timer() {
    for (;;) {
        co_await engine::Wait{1};
        GameTime += 1;
        // The grown-ups' play-time limit counts the play as it goes, a few seconds at a time, so
        // that a game closed in the middle keeps nearly all of what was played.
        if (++_uncountedPlay >= kCountPlayEvery) CountPlayTime();
        // So does the play history.
        if (GameTime % PlayHistory::kKeepOpenEvery == 0)
            if (auto* stats = AnalitycController::instance()) stats->KeepPlayTime(LevelName(), GameTime, _isWin);
    }
}

// Zeroing the tally after each hand-over keeps a second from being counted twice, so the timer and
// both exits may call this freely.
void MiniGameController::CountPlayTime() {
    if (_uncountedPlay <= 0) return;
    PlayLimit(world().store(), world().clock()).CountPlay(_uncountedPlay);
    _uncountedPlay = 0;
}

// Counts wins, not starts: a game opened five times and never won is still "new_game".
std::string MiniGameController::GetStartType() {
    std::string name = GameTypeName(_gameType);
    auto* prefs = PrefsManager::instance();
    int32_t count = prefs ? prefs->GetInt("GameCounterWin" + name) : 0;
    world().log().Line("gametype" + name + "  rep  " + std::to_string(count));
    return count < 1 ? "new_game" : "replay_game";
}

float MiniGameController::GetProgress() const {
    // A goal of 0 cannot be reached; report no progress rather than a division by zero.
    if (WinScore == 0) return 0;
    // The casts come before the division, since whole numbers would turn 3 of 4 into 0 instead of
    // 75.
    return static_cast<float>(Score) / static_cast<float>(WinScore) * 100.0f;
}

std::string MiniGameController::LevelName() const { return LevelNameOf(_gameType); }

std::string MiniGameController::LevelNameOf(GameType g) {
    std::string s = GameTypeName(g);
    // tolower is undefined for negative values, which a plain char may hold, hence the unsigned
    // step.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}
