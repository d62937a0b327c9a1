/*
 * Builds the play-time limit control around one PlayLimitChoice on the row: the three buttons call
 * its methods, and it keeps pointers to the two chip labels.
 */
#include "content/play_limit_row.h"

#include <string>

#include "content/scene_kit.h"
#include "content/scenes/menu_kit.h"
#include "content/settings.h"
#include "content/words.h"
#include "core/AudioComponents.h"
#include "engine/render.h"
#include "engine/text.h"
#include "engine/widgets.h"
#include "menu/PlayLimitChoice.h"

namespace content {

using scenes::menukit::Control;
using scenes::menukit::Label;
using scenes::menukit::Words;

PlayLimitChoice& AddPlayLimitRow(engine::World& w, engine::GameObject& row, int order) {
    auto& choice = row.Add<PlayLimitChoice>();
    choice.startingMinutes = CurrentSettings().dailyLimitMinutes;
    choice.offText = Word("limit_off");
    choice.minutesText = Word("limit_minutes");
    choice.perDayText = Word("limit_per_day");
    choice.perSessionText = Word("limit_per_session");

    Words(w, &row, "Title", "limit_title", {0, 52, -0.1f}, kPlayLimitRowWidth, 44, 30, order + 1, true);
    // Minus and plus a little smaller, to keep inside the row's width beside the chip.
    Control(w, &row, "Less", "btn_minus", {-142, -25, -0.1f}, 0.9f, order, SoundNames::click,
            {&choice, "Less", [&choice] { choice.Less(); }});
    // The listeners capture `choice` by reference, so the component must outlive every press of
    // these buttons.
    Control(w, &row, "More", "btn_plus", {142, -25, -0.1f}, 0.9f, order, SoundNames::click,
            {&choice, "More", [&choice] { choice.More(); }});
    // The chip's own object is kept as the parent of both labels, so their positions count from
    // its centre: 18 up from -25 puts the minutes at -7 in the row.
    auto& chip = Control(w, &row, "Chosen", "chip_period", {0, -25, -0.1f}, 1, order, SoundNames::click,
                         {&choice, "TogglePer", [&choice] { choice.TogglePer(); }}).gameObject();
    choice.value = &Label(w, &chip, "Minutes", {0, 18, -0.1f}, 170, 44, 32, order + 1, true);
    choice.period = &Label(w, &chip, "Per", {0, -19, -0.1f}, 170, 32, 24, order + 1, false);
    // Comes last, after the starting minutes, the words and both label pointers have been set.
    choice.Refresh();
    return choice;
}

}  // namespace content
