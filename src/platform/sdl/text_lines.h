// Lines of text in the window: each line of the draw list is rendered once with the font book,
// kept as a texture while it stays on screen, and drawn into its quad like a picture.
#pragma once

#include <SDL.h>

#include "engine/math.h"
#include "engine/render.h"

namespace platform {
class FontBook;
}

namespace platform::sdl {

// The fonts the window draws text with; none: no text.
void UseFonts(FontBook* fonts);

// Draws one text item whose quad has these screen corners (bottom-left, bottom-right, top-right,
// top-left).
void DrawTextLine(SDL_Renderer* r, const engine::DrawItem& item, const engine::Vec2 corners[4]);

// Once per frame: lets go of the textures of lines not drawn for a while.
void EndTextFrame();

}  // namespace platform::sdl
