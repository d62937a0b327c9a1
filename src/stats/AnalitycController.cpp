/*
 * Writes the diagnostic lines of a play and passes its moments on to PlayHistory, which keeps them
 * in the world's store. A play runs from LogEventLevelStart through any number of KeepPlayTime
 * notes to either LogEventLevelFinish or EndWonPlay, and both endings go through
 * PlayHistory::Record. Creation counts the launch and settles a play left over from the last run,
 * so it has to come before the first new play.
 */
#include "stats/AnalitycController.h"

#include <cstdio>

#include "core/PrefsManager.h"
#include "engine/services.h"
#include "stats/PlayHistory.h"

AnalitycController::~AnalitycController() { _instance.Forget(*this); }

// An object the slot does not keep stops here, so it neither raises the session number nor settles
// the open play.
void AnalitycController::OnCreate() {
    if (!_instance.Keep(*this)) return;
    ChangeSessionNumber();
    // A play the last run left in hand (the window closed mid-game, a crash) counts its time now.
    PlayHistory::SettleOpenPlay(world().store(), world().clock(), &world().log());
}

void AnalitycController::ChangeSessionNumber() {
    if (auto* prefs = PrefsManager::instance()) prefs->UpInt(PrefsStrings::Session, 1);
}

// Gives 1 both without a PrefsManager and, as the default passed to GetInt, for a counter not
// stored yet.
static int32_t LevelCount() {
    auto* prefs = PrefsManager::instance();
    return prefs ? prefs->GetInt(PrefsStrings::GameCounter, 1) : 1;
}

void AnalitycController::LogEventLevelStart(const std::string& num, const std::string& startType) {
    int32_t count = LevelCount();
    auto& log = world().log();
    log.Line("dict level_start[level_name, " + num + "]");
    log.Line("dict level_start[level_count, " + std::to_string(count) + "]");
    log.Line("dict level_start[start_type, " + startType + "]");
    PlayHistory::Begin(world().store(), world().clock(), &log, num);
}

void AnalitycController::KeepPlayTime(const std::string& num, int32_t time, bool won) {
    PlayHistory::Keep(world().store(), world().clock(), num, time, won);
}

void AnalitycController::EndWonPlay(const std::string& num, int32_t time) {
    PlayHistory::Record(world().store(), world().clock(), &world().log(), num, time, true);
}

// Only the exact text "win" counts as a win; with other values of winExit the play is recorded as
// ended but not won.
void AnalitycController::LogEventLevelFinish(const std::string& num, const std::string& startType,
                                             const std::string& winExit, int32_t time, float progress) {
    int32_t count = LevelCount();
    auto& log = world().log();
    log.Line("dict [level_name, " + num + "]");
    log.Line("dict [level_count, " + std::to_string(count) + "]");
    log.Line("dict [start_type, " + startType + "]");
    log.Line("dict [result, " + winExit + "]");
    log.Line("dict [time, " + std::to_string(time) + "]");
    log.Line("dict [progress, " + FormatProgress(progress) + "]");
    // The grown-ups' corner keeps what was played, on the device only.
    PlayHistory::Record(world().store(), world().clock(), &log, num, time, winExit == "win");
}

// %.7g drops trailing zeros, so 50.0 becomes "50". The longest forms, such as "-1.234567e-38" with
// 13 characters, fit the buffer with room to spare.
std::string AnalitycController::FormatProgress(float progress) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.7g", static_cast<double>(progress));
    return buf;
}
