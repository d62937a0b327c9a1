// The grown-ups' corner of the menu: the page the padlock's gate leads to.
#pragma once

#include "content/settings.h"
#include "engine/world.h"

class ParentsCorner;

namespace content::scenes {

// Sorting order of the corner: in front of the consent card and the rate prompt, behind the
// game's own policy and terms pages (which open from it) and the gate.
inline constexpr int kCornerOrder = 130;

// The corner's holder ("Corner", always active so that it listens and applies the music and sound
// choices when the menu starts), its page ("Corner/Page") and the "are you sure?" card of
// "forget" ("Corner/Ask").
ParentsCorner& AddCorner(engine::World& w, const Settings& settings);

// The corner's row for the play-time limit, "Corner/Page/Card/Limit", centred at its place on the
// left of the page, kLimitRowWidth x kLimitRowHeight units of the card: the limit's own control.
inline constexpr float kLimitRowWidth = 420, kLimitRowHeight = 150;
void AddLimitRow(engine::World& w, engine::GameObject& row);

}  // namespace content::scenes
