// The sprite catalogue, written by hand next to the SVG pictures in assets/sprites/.
#pragma once

#include "engine/render.h"

namespace content {

inline void AddSprite(engine::SpriteCatalog& c, const char* name, float w, float h, float ppu,
                      engine::Vec2 pivot = {0.5f, 0.5f}, const char* image = "", float x = 0, float y = 0) {
    engine::Sprite s;
    s.name = name;
    s.width = w;
    s.height = h;
    s.pixelsPerUnit = ppu;
    s.pivot = pivot;
    s.image = image;
    s.x = x;
    s.y = y;
    c.Add(s);
}

void AddSpritesShared(engine::SpriteCatalog& c);  // shared pictures and the menu
void AddSpritesGamesA(engine::SpriteCatalog& c);  // mini-games 1 to 7
void AddSpritesGamesB(engine::SpriteCatalog& c);  // mini-games 8 to 15

}  // namespace content
