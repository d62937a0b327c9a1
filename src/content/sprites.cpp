#include "content/sprites.h"

#include <string>
#include <vector>

#include "content/content.h"

namespace content {

namespace {

bool IsBackdrop(const std::string& name) {
    const std::string tail = "_backdrop";
    return name == "backdrop_sky" ||
           (name.size() > tail.size() && name.compare(name.size() - tail.size(), tail.size(), tail) == 0);
}

// The edges of a backdrop, a row or column of pixels each (one in from the border, clear of any
// smoothing at the edge), and its corner pixels: the scenery drawn on past the picture.
void AddBackdropEdges(engine::SpriteCatalog& c, const engine::Sprite& b) {
    const float w = b.width, h = b.height, ppu = b.pixelsPerUnit;
    const std::string image = b.ImageName();
    struct Edge {
        const char* name;
        float x, y, w, h;
        engine::Vec2 pivot;
    };
    const Edge edges[] = {
        {"Top", 0, 1, w, 1, {0.5f, 0}},         {"Bottom", 0, h - 2, w, 1, {0.5f, 1}},
        {"Left", 1, 0, 1, h, {1, 0.5f}},        {"Right", w - 2, 0, 1, h, {0, 0.5f}},
        {"TopLeft", 1, 1, 1, 1, {1, 0}},        {"TopRight", w - 2, 1, 1, 1, {0, 0}},
        {"BottomLeft", 1, h - 2, 1, 1, {1, 1}}, {"BottomRight", w - 2, h - 2, 1, 1, {0, 1}},
    };
    for (const Edge& e : edges)
        AddSprite(c, (b.name + "_edge_" + e.name).c_str(), e.w, e.h, ppu, e.pivot, image.c_str(), b.x + e.x, b.y + e.y);
}

}  // namespace

void AddSprites(engine::SpriteCatalog& catalog) {
    AddSpritesShared(catalog);
    AddSpritesGamesA(catalog);
    AddSpritesGamesB(catalog);
    std::vector<engine::Sprite> backdrops;
    for (const engine::Sprite& s : catalog.all())
        if (IsBackdrop(s.name)) backdrops.push_back(s);
    for (const engine::Sprite& b : backdrops) AddBackdropEdges(catalog, b);
}

}  // namespace content
