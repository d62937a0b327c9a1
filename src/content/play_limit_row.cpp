#include "content/play_limit_row.h"

#include <string>

#include "content/scene_kit.h"
#include "content/settings.h"
#include "content/words.h"
#include "core/AudioComponents.h"
#include "engine/render.h"
#include "engine/text.h"
#include "engine/widgets.h"
#include "menu/PlayLimitChoice.h"

namespace content {

namespace {

engine::TextBox& Label(engine::World& w, engine::GameObject* parent, const std::string& name, engine::Vec3 pos,
                       float width, float height, float size, int order, bool bold) {
    auto& o = w.Create(name, parent);
    o.localPosition = pos;
    auto& box = o.Add<engine::TextBox>();
    box.width = width;
    box.height = height;
    box.size = size;
    box.bold = bold;
    box.sortingOrder = order;
    box.lang = CurrentLanguage();
    return box;
}

// A control that answers a tap with a click and then does `action`.
engine::GameObject& Control(engine::World& w, engine::GameObject& parent, const std::string& name,
                            const std::string& sprite, engine::Vec3 pos, float scale, int order,
                            engine::Action action) {
    auto& o = kit::Picture(w, &parent, name, sprite, pos, scale, order);
    kit::FitCollider(o);
    o.Add<engine::Button>().AddListener(std::move(action));
    o.Add<ButtonPlaySound>().SoundForThisButton = SoundNames::click;
    return o;
}

}  // namespace

PlayLimitChoice& AddPlayLimitRow(engine::World& w, engine::GameObject& row, int order) {
    auto& choice = row.Add<PlayLimitChoice>();
    choice.startingMinutes = CurrentSettings().dailyLimitMinutes;
    choice.offText = Word("limit_off");
    choice.minutesText = Word("limit_minutes");
    choice.perDayText = Word("limit_per_day");
    choice.perSessionText = Word("limit_per_session");

    Label(w, &row, "Title", {0, 52, -0.1f}, kPlayLimitRowWidth, 44, 30, order + 1, true).SetText(Word("limit_title"));
    // Minus and plus a little smaller, to keep inside the row's width beside the chip.
    Control(w, row, "Less", "btn_minus", {-142, -25, -0.1f}, 0.9f, order, {&choice, "Less", [&choice] { choice.Less(); }});
    Control(w, row, "More", "btn_plus", {142, -25, -0.1f}, 0.9f, order, {&choice, "More", [&choice] { choice.More(); }});
    auto& chip = Control(w, row, "Chosen", "chip_period", {0, -25, -0.1f}, 1, order,
                         {&choice, "TogglePer", [&choice] { choice.TogglePer(); }});
    choice.value = &Label(w, &chip, "Minutes", {0, 18, -0.1f}, 170, 44, 32, order + 1, true);
    choice.period = &Label(w, &chip, "Per", {0, -19, -0.1f}, 170, 32, 24, order + 1, false);
    choice.Refresh();
    return choice;
}

}  // namespace content
