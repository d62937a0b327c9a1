// The draw list drawn with the window's renderer.
#pragma once

#include <SDL.h>

#include <vector>

#include "engine/render.h"
#include "platform/sdl/textures.h"

namespace platform::sdl {

struct Quad {
    const engine::DrawItem* item;
    engine::Vec2 corners[4];  // screen pixels of the unit square's (0,0), (1,0), (1,1), (0,1)
};

// Draws the whole list, making its pictures ready first. `rectangles`: the software renderer,
// which draws each quad as a turned rectangle. `quads` and `wanted` are scratch kept by the caller.
void Draw(SDL_Renderer* r, const engine::DrawList& list, int w, int h, Textures& textures, std::vector<Quad>& quads,
          std::vector<Textures::Want>& wanted, bool rectangles);

}  // namespace platform::sdl
