// The play-statistics facade: counts application launches and writes the play log, a block of
// diagnostic lines at the start and at the end of every mini-game play.
#pragma once

#include <cstdint>
#include <string>

#include "core/ServiceSlot.h"
#include "engine/world.h"

class AnalitycController : public engine::Component {
public:
    ~AnalitycController() override;
    void OnCreate() override;

    static AnalitycController* instance() { return _instance.get(); }

    void ChangeSessionNumber();
    void LogEventLevelStart(const std::string& num, const std::string& startType);
    void LogEventLevelFinish(const std::string& num, const std::string& startType, const std::string& winExit,
                             int32_t time, float progress);
    // For the grown-ups' corner, on the device only: the play in hand has run `time` seconds
    // (noted now and then, so a game closed mid-way still counts), and a won play left during its
    // celebration, which writes no finish block but was played and won all the same.
    void KeepPlayTime(const std::string& num, int32_t time, bool won);
    void EndWonPlay(const std::string& num, int32_t time);

    // "66.66667", "50", "100": general format with up to 7 significant digits.
    static std::string FormatProgress(float progress);

private:
    static inline ServiceSlot<AnalitycController> _instance;
};
