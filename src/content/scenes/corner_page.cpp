// The grown-ups' corner, laid out on its card (1400 x 1000 units, inside its border about
// 1240 x 830):
//   the title at the top left, the 7 / 30 days toggle at the top right, the close control in
//   the corner;
//   on the left, the switches and entries: music and sound, the policy and the terms, the
//   rating and "forget", each a round control with its name under it, and under them the row for
//   the play-time limit;
//   on the right, what was played: the chart of minutes per day for the chosen days, and the
//   games played in those days, one row each (its menu picture, minutes, plays, wins), which a
//   grown-up drags up and down when there are more than fit.
// In front of it all, once asked, the "are you sure?" card of "forget".
#include "content/scenes/corner_page.h"

#include <string>

#include "content/play_limit_row.h"
#include "content/scene_kit.h"
#include "content/scenes/menu_kit.h"
#include "content/words.h"
#include "core/SoundNames.h"
#include "engine/render.h"
#include "framework/MiniGameController.h"
#include "menu/ParentsCorner.h"
#include "menu/ScrollList.h"
#include "menu/ScrollText.h"
#include "menu/SettingsPanel.h"

namespace content::scenes {

namespace {

using engine::GameObject;
using engine::Vec3;
using engine::World;
using GameType = MiniGameController::GameType;
using namespace menukit;

constexpr int kOrder = kCornerOrder;
constexpr int kAskOrder = kCornerOrder + 5;

// The left column: two controls a row, their names under them.
constexpr float kLeftA = -540, kLeftB = -332;
constexpr float kControlScale = 0.72f;
constexpr Vec3 kLimitRow{-440, -330, -0.1f};

// The chart: bars stand on the base line, the tallest reaches the scale line.
constexpr float kChartX = 215, kChartWidth = 780;
constexpr float kChartBase = 130, kChartHeight = 170;

// The list: the column heads, then a window of rows.
constexpr float kHeadY = 62;
constexpr float kListTop = 35, kListHeight = 380, kRowPitch = 95;
constexpr float kIconX = -120, kMinutesX = 110, kPlayedX = 340, kWonX = 530;

engine::Color Rgb(int hex, float a = 1) {
    return {((hex >> 16) & 255) / 255.0f, ((hex >> 8) & 255) / 255.0f, (hex & 255) / 255.0f, a};
}

// A plain rectangle, for the chart's bars and lines.
GameObject& Block(World& w, GameObject* parent, const std::string& name, Vec3 pos, engine::Vec2 size,
                  engine::Color color, int order) {
    auto& o = kit::Picture(w, parent, name, "veil", pos, 1, order);
    o.localScale = {size.x, size.y, 1};
    o.Get<engine::SpriteRenderer>()->color = color;
    return o;
}

// A round control with its name under it.
engine::Button& Entry(World& w, GameObject& card, const std::string& name, const std::string& sprite,
                      const std::string& wordKey, float x, float y, engine::Action action, float scale = kControlScale) {
    auto& b = Control(w, &card, name, sprite, {x, y, -0.1f}, scale, kOrder + 2, SoundNames::click, std::move(action));
    Words(w, &card, name + "Words", wordKey, {x, y - 98, -0.1f}, 206, 64, 28, kOrder + 3).minSize = 16;
    return b;
}

// A worded choice: a pill with its word on it.
GameObject& Choice(World& w, GameObject* parent, const std::string& name, const std::string& wordKey, Vec3 pos,
                   int order, engine::Action action) {
    auto& b = Control(w, parent, name, "btn_pill", pos, 1, order, SoundNames::click, std::move(action));
    Words(w, &b.gameObject(), "Words", wordKey, {0, 2, -0.1f}, 225, 70, 34, order + 1, true).minSize = 18;
    return b.gameObject();
}

void AddChart(World& w, GameObject& card, ParentsCorner& corner) {
    auto& chart = w.Create("Chart", &card);
    chart.localPosition = {kChartX, kChartBase, -0.1f};
    corner._weekButton = &Choice(w, &card, "Week", "corner_week", {130, 385, -0.1f}, kOrder + 2,
                                 {&corner, "ShowWeek", [&corner] { corner.ShowWeek(); }});
    corner._monthButton = &Choice(w, &card, "Month", "corner_month", {390, 385, -0.1f}, kOrder + 2,
                                  {&corner, "ShowMonth", [&corner] { corner.ShowMonth(); }});

    Block(w, &chart, "Base", {0, -2, 0}, {kChartWidth + 20, 4}, Rgb(0x5A3E36), kOrder + 3);
    Block(w, &chart, "Top", {0, kChartHeight, 0}, {kChartWidth + 20, 2}, Rgb(0x5A3E36, 0.25f), kOrder + 2);
    auto& scale = Words(w, &chart, "Scale", "corner_minute_unit", {-kChartWidth / 2 + 70, kChartHeight + 22, 0}, 140,
                        36, 24, kOrder + 3);
    scale.SetText("1440 " + Word("corner_minute_unit"));
    scale.color = Rgb(0x7A6A60);
    corner._scaleLabel = &scale;

    corner._chartHeight = kChartHeight;
    corner._chartWidth = kChartWidth;
    corner._barWidth = kChartWidth / ParentsCorner::kMonthDays;
    for (int i = 0; i < ParentsCorner::kMonthDays; ++i) {
        const std::string n = std::to_string(i);
        ParentsCorner::Bar bar;
        bar.bar = &Block(w, &chart, "Bar" + n, {0, 0, 0}, {1, 1}, Rgb(0x4FA3D9), kOrder + 3);
        // Until the page opens, the widest each will say.
        auto& date = Words(w, &chart, "Date" + n, "corner_minute_unit", {0, -24, 0}, 60, 32, 22, kOrder + 3);
        date.SetText("30");
        date.color = Rgb(0x7A6A60);
        bar.date = &date;
        auto& minutes = Words(w, &chart, "Minutes" + n, "corner_minute_unit", {0, 0, 0}, 100, 32, 24, kOrder + 4);
        minutes.SetText("888");
        bar.minutes = &minutes;
        corner._bars.push_back(bar);
    }
}

void AddList(World& w, GameObject& card, ParentsCorner& corner) {
    Words(w, &card, "MinutesHead", "corner_minutes", {kMinutesX, kHeadY, -0.1f}, 220, 44, 28, kOrder + 3, true).minSize = 18;
    Words(w, &card, "PlayedHead", "corner_played", {kPlayedX, kHeadY, -0.1f}, 220, 44, 28, kOrder + 3, true).minSize = 18;
    Words(w, &card, "WonHead", "corner_won", {kWonX, kHeadY, -0.1f}, 180, 44, 28, kOrder + 3, true).minSize = 18;

    // The window the rows show in, lightly tinted; a grown-up drags it up and down.
    auto& list = w.Create("Games", &card);
    list.localPosition = {0, 0, -0.1f};
    auto& window = Block(w, &list, "Window", {kChartX, kListTop - kListHeight / 2, 0},
                         {kChartWidth + 40, kListHeight}, Rgb(0x5A3E36, 0.06f), kOrder + 1);
    auto& grip = window.Add<engine::BoxCollider>();
    grip.size = {1, 1};
    auto& rows = list.Add<ScrollList>();
    rows.top = kListTop;
    rows.height = kListHeight;
    rows.pitch = kRowPitch;
    window.Add<ScrollText>().list = &rows;
    rows.thumb = &Block(w, &list, "Thumb", {kChartX + kChartWidth / 2 + 8, kListTop, 0}, {10, 1},
                        Rgb(0x5A3E36, 0.35f), kOrder + 2);
    corner._list = &rows;

    for (auto [type, icon] : kGameTiles) {
        const std::string name = MiniGameController::GameTypeName(type);
        auto& row = w.Create(name, &list);
        ParentsCorner::Row r;
        r.level = MiniGameController::LevelNameOf(type);
        r.row = &row;
        kit::Picture(w, &row, "Tile", "game_tile", {kIconX, 0, 0}, 0.29f, kOrder + 2);
        kit::Picture(w, &row, "Icon", icon, {kIconX, 0, -0.05f}, 0.28f, kOrder + 3);
        auto number = [&](const char* n, float x, const std::string& widest) {
            auto& t = Words(w, &row, n, "corner_minute_unit", {x, 0, 0}, 220, 50, 36, kOrder + 3, true);
            t.SetText(widest);
            return &t;
        };
        r.minutes = number("Minutes", kMinutesX, "8888 " + Word("corner_minute_unit"));
        r.played = number("Played", kPlayedX, "8888");
        r.won = number("Won", kWonX, "8888");
        row.SetActive(false);
        corner._rows.push_back(r);
    }
    auto& nothing = Words(w, &card, "NothingYet", "corner_nothing", {kChartX, kListTop - kListHeight / 2, -0.1f}, 700,
                          120, 36, kOrder + 3);
    nothing.color = Rgb(0x7A6A60);
    corner._nothingYet = &nothing.gameObject();
}

void AddAskForget(World& w, GameObject& holder, ParentsCorner& corner) {
    auto& ask = w.Create("Ask", &holder);
    ask.localPosition = {0, 0, -48};
    auto& card = OverlayCard(w, ask, "panel_settings", kAskOrder, 0.5f, {400, 220});
    Words(w, &card, "Question", "corner_forget_question", {0, 70, -0.1f}, 640, 150, 38, kAskOrder + 3);
    Choice(w, &card, "Keep", "corner_forget_no", {-170, -105, -0.1f}, kAskOrder + 2,
           {&corner, "KeepHistory", [&corner] { corner.KeepHistory(); }});
    // The choice that cannot be undone is the warmer, redder one.
    auto& forget = Choice(w, &card, "Forget", "corner_forget_yes", {170, -105, -0.1f}, kAskOrder + 2,
                          {&corner, "ForgetHistory", [&corner] { corner.ForgetHistory(); }});
    forget.Get<engine::SpriteRenderer>()->color = {1, 0.62f, 0.55f, 1};
    ask.SetActive(false);
    corner._askForget = &ask;
}

}  // namespace

void AddLimitRow(World& w, GameObject& row) { AddPlayLimitRow(w, row, kOrder + 2); }

ParentsCorner& AddCorner(World& w, const Settings& settings) {
    auto& holder = w.Create("Corner");
    auto& corner = holder.Add<ParentsCorner>();
    corner._minuteUnit = Word("corner_minute_unit");
    // The music and sound choices are applied whenever the menu starts, the page shown or not.
    auto& switches = holder.Add<SettingsPanel>();

    auto& page = w.Create("Page", &holder);
    page.localPosition = {0, 0, -45};
    auto& card = OverlayCard(w, page, "panel_corner", kOrder, 0.6f, {710, 510});
    Words(w, &card, "Title", "corner_title", {-400, 385, -0.1f}, 460, 76, 50, kOrder + 3, true).minSize = 30;
    Control(w, &card, "Close", "btn_close", {610, 420, -0.1f}, 0.8f, kOrder + 3, SoundNames::click,
            {&corner, "Close", [&corner] { corner.Close(); }});

    auto& music = Entry(w, card, "Music", "btn_music", "settings_music", kLeftA, 260,
                        {&switches, "SetMusic", [&switches] { switches.SetMusic(); }});
    auto& sound = Entry(w, card, "Sound", "btn_sound", "settings_sound", kLeftB, 260,
                        {&switches, "SetSound", [&switches] { switches.SetSound(); }});
    switches._musicImg = &music.gameObject().Add<engine::Image>();
    switches._soundImg = &sound.gameObject().Add<engine::Image>();
    Entry(w, card, "Policy", "btn_policy", "consent_policy", kLeftA, 70,
          {&corner, "OpenPolicy", [&corner] { corner.OpenPolicy(); }});
    Entry(w, card, "Terms", "btn_terms", "consent_terms", kLeftB, 70,
          {&corner, "OpenTerms", [&corner] { corner.OpenTerms(); }});
    // The store's rating page, where this front-end has one; without it "forget" stands alone in
    // the middle of its row rather than beside a gap.
    const bool rating = !settings.RatingPageUrl().empty();
    if (rating)
        Entry(w, card, "Rate", "btn_rate", "corner_rate", kLeftA, -120,
              {&corner, "OpenRating", [&corner] { corner.OpenRating(); }}, kControlScale * 180 / 220);
    Entry(w, card, "Forget", "btn_forget", "corner_forget", rating ? kLeftB : (kLeftA + kLeftB) / 2, -120,
          {&corner, "AskForget", [&corner] { corner.AskForget(); }});

    auto& limit = w.Create("Limit", &card);
    limit.localPosition = kLimitRow;
    AddLimitRow(w, limit);

    AddChart(w, card, corner);
    AddList(w, card, corner);
    auto& note = Words(w, &card, "OnThisDevice", "corner_on_device", {kChartX, -378, -0.1f}, 780, 36, 24, kOrder + 3);
    note.color = Rgb(0x7A6A60);

    page.SetActive(false);
    corner._corner = &page;
    AddAskForget(w, holder, corner);
    return corner;
}

}  // namespace content::scenes
