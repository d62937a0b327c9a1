// The grown-ups' control of the play-time limit: minus and plus step through the minutes a grown-up
// can give (off, 10 ... 60), the chip beside them says what they are for and turns between "a day"
// and "each time" the game is started. Each tap is stored at once.
#pragma once

#include <cstdint>
#include <string>

#include "core/PlayLimit.h"
#include "engine/text.h"
#include "engine/world.h"

class PlayLimitChoice : public engine::Component {
public:
    // ---- scene data
    engine::TextBox* value = nullptr;   // the minutes chosen, or "off"
    engine::TextBox* period = nullptr;  // on the chip: a day, or each time
    std::string offText, minutesText;   // the words: minutesText has {n} where the number goes
    std::string perDayText, perSessionText;
    int32_t startingMinutes = 0;        // what the limit is until a grown-up chooses (settings.txt)

    PlayLimitChoice();
    void OnActivate() override { Refresh(); }

    void Less();
    void More();
    void TogglePer();
    void Refresh();
    PlayLimit Limit();
    std::string MinutesText(int32_t minutes) const;
};
