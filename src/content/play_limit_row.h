// The grown-ups' control of the play-time limit, laid out in a row of 420 x 150 of the menu's
// units around its holder's origin: the title above; minus, the chip with the minutes and what
// they are for (tap it: a day, or each time), and plus below.
#pragma once

#include "engine/world.h"

class PlayLimitChoice;

namespace content {

inline constexpr float kPlayLimitRowWidth = 420, kPlayLimitRowHeight = 150;

// Builds the control into `row`; its controls are drawn at `order`, its words at `order` + 1.
PlayLimitChoice& AddPlayLimitRow(engine::World& w, engine::GameObject& row, int order);

}  // namespace content
