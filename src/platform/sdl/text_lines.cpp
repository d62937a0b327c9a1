#include "platform/sdl/text_lines.h"

#include <cmath>
#include <map>
#include <string>
#include <tuple>

#include "engine/text.h"
#include "platform/text/fonts.h"

namespace platform::sdl {

namespace {

struct Line {
    SDL_Texture* texture = nullptr;
    SDL_Renderer* renderer = nullptr;
    int w = 0, h = 0;
    uint64_t drawnAt = 0;
};

// Lines not drawn for this many frames let go of their textures (the window draws only what
// changed, so a line that stays put is not drawn every frame).
constexpr uint64_t kKeepFrames = 600;
uint64_t g_frame = 0;

FontBook* g_fonts = nullptr;
std::map<std::tuple<std::string, std::string, int, bool>, Line> g_lines;

// A line that grows or shrinks (a card popping in) is drawn at a new size in every frame: the
// sizes it had before, unless drawn in this very frame, are let go at once rather than kept
// for seconds, a texture each.
void DropOtherSizes(const std::tuple<std::string, std::string, int, bool>& key) {
    auto it = g_lines.lower_bound(std::make_tuple(std::get<0>(key), std::get<1>(key), 0, false));
    while (it != g_lines.end() && std::get<0>(it->first) == std::get<0>(key) && std::get<1>(it->first) == std::get<1>(key)) {
        const bool other = std::get<2>(it->first) != std::get<2>(key) && std::get<3>(it->first) == std::get<3>(key);
        if (other && it->second.drawnAt != g_frame) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = g_lines.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace

void UseFonts(FontBook* fonts) { g_fonts = fonts; }

void DrawTextLine(SDL_Renderer* r, const engine::DrawItem& item, const engine::Vec2 c[4]) {
    if (!g_fonts || !item.text) return;
    engine::Vec2 ex = c[1] - c[0], ey = c[3] - c[0];
    float lx = std::hypot(ex.x, ex.y), ly = std::hypot(ey.x, ey.y);
    if (!(lx > 0) || !(ly > 0)) return;
    int em = static_cast<int>(std::lround(ly / engine::kLineBox));
    if (em < 3) return;
    auto key = std::make_tuple(item.text->utf8, item.text->lang, em, item.text->bold);
    Line& line = g_lines[key];
    if (line.renderer != r || !line.texture) {
        if (line.texture) SDL_DestroyTexture(line.texture);
        line = Line{};
        DropOtherSizes(key);
        Image img = g_fonts->Render(item.text->utf8, em, item.text->lang, item.text->bold);
        if (img.width <= 0) return;
        line.texture = SDL_CreateTexture(r, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, img.width, img.height);
        if (!line.texture) return;
        SDL_UpdateTexture(line.texture, nullptr, img.rgba.data(), img.width * 4);
        SDL_SetTextureBlendMode(line.texture, SDL_BLENDMODE_BLEND);
        line.renderer = r;
        line.w = img.width;
        line.h = img.height;
    }
    line.drawnAt = g_frame;
    // From the quad's left edge, centred on its middle, at the texture's own size.
    engine::Vec2 ux{ex.x / lx, ex.y / lx}, uy{ey.x / ly, ey.y / ly};
    engine::Vec2 lo = c[0] + ey * 0.5f - uy * (static_cast<float>(line.h) / 2);
    engine::Vec2 wx = ux * static_cast<float>(line.w), wy = uy * static_cast<float>(line.h);
    SDL_Color col{static_cast<Uint8>(std::lround(engine::Clamp01(item.color.r) * 255)),
                  static_cast<Uint8>(std::lround(engine::Clamp01(item.color.g) * 255)),
                  static_cast<Uint8>(std::lround(engine::Clamp01(item.color.b) * 255)),
                  static_cast<Uint8>(std::lround(engine::Clamp01(item.color.a) * 255))};
    engine::Vec2 p[4] = {lo, lo + wx, lo + wx + wy, lo + wy};
    const float uv[4][2] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) {
        v[i].position = {p[i].x, p[i].y};
        v[i].color = col;
        v[i].tex_coord = {uv[i][0], uv[i][1]};
    }
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(r, line.texture, v, 4, indices, 6);
}

void EndTextFrame() {
    ++g_frame;
    for (auto it = g_lines.begin(); it != g_lines.end();) {
        if (g_frame - it->second.drawnAt > kKeepFrames) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = g_lines.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace platform::sdl
