// The grown-ups' corner: the page behind the padlock's gate. It holds the music and sound
// switches, the policy, the terms and the store's rating page, what the child played (a bar chart
// of minutes per day for the last 7 or 30 days, and a row per game with its minutes, plays and
// wins) and "forget", which clears that history after a second, worded question. Everything it
// shows is read from the store on the device when it opens; nothing of it leaves the device.
#pragma once

#include <string>
#include <vector>

#include "engine/text.h"
#include "engine/world.h"

class ScrollList;

class ParentsCorner : public engine::Component {
public:
    // One day's bar of the chart.
    struct Bar {
        engine::GameObject* bar = nullptr;  // a unit-high bar, stretched to its minutes
        engine::TextBox* minutes = nullptr;  // over the bar (the week's chart only)
        engine::TextBox* date = nullptr;     // the day of the month under it
    };
    // One game's row of the list.
    struct Row {
        std::string level;  // the play log's name of the game
        engine::GameObject* row = nullptr;
        engine::TextBox* minutes = nullptr;
        engine::TextBox* played = nullptr;
        engine::TextBox* won = nullptr;
    };

    // ---- scene data
    engine::GameObject* _corner = nullptr;      // the page; a separate object from this one
    engine::GameObject* _askForget = nullptr;   // the "are you sure?" card
    engine::GameObject* _weekButton = nullptr;  // the two chart toggles, the chosen one lit
    engine::GameObject* _monthButton = nullptr;
    engine::TextBox* _scaleLabel = nullptr;     // the minutes the chart's top line stands for
    engine::GameObject* _nothingYet = nullptr;  // words shown while the chosen days have no play
    ScrollList* _list = nullptr;                // holds the rows that have something to show
    std::vector<Bar> _bars;                     // kMonthDays of them, the oldest first
    std::vector<Row> _rows;
    float _chartHeight = 1;                     // the height of the tallest bar, in the page's units
    float _barWidth = 1;                        // the width of a bar in the month's chart
    float _chartWidth = 1;                      // the width the bars share
    std::string _minuteUnit = "min";            // "12 min"

    static constexpr int kWeekDays = 7;
    static constexpr int kMonthDays = 30;

    ParentsCorner();

    void OnActivate() override;
    void OnDeactivate() override;

    // The gate has let a grown-up through.
    void Open();
    void Close();
    // The chart and the rows cover the last 7 or the last 30 days.
    void ShowWeek();
    void ShowMonth();
    // "Forget": asks first; only "yes" clears the history.
    void AskForget();
    void ForgetHistory();
    void KeepHistory();
    // The corner's entries to the pages outside the game; a grown-up has passed the gate to be here.
    void OpenPolicy();
    void OpenTerms();
    void OpenRating();

    // Reads the history again and draws it.
    void Refresh();
    int shownDays() const { return _days; }

    // "12 min", "<1 min" for a play shorter than half a minute, "" for none; without a unit "12".
    static std::string Minutes(int32_t seconds, const std::string& unit);
    // The day of the month of a day counted from 1970-01-01.
    static int DayOfMonth(int32_t day);

private:
    engine::Action OpenListener();
    int _days = kWeekDays;
};
