#include "platform/sdl/draw.h"

#include <algorithm>
#include <cmath>

namespace platform::sdl {

namespace {

constexpr float kSnapPixels = 1.5f;

Uint8 Byte(float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

// The software renderer fills triangles pixel by pixel, several times slower than it copies
// rectangles; with it each quad is drawn as a rectangle, turned and mirrored as the quad is.
// The game's quads are rectangles (a skew would need a parent squashed across a turned child).
void DrawRectangle(SDL_Renderer* r, const Quad& q, const engine::Sprite& s, const Textures::Entry* t, SDL_Color c,
                   int screenW, int screenH) {
    const engine::Vec2 c0 = q.corners[0], c1 = q.corners[1], c3 = q.corners[3];
    const engine::Vec2 across{c1.x - c0.x, c1.y - c0.y}, up{c3.x - c0.x, c3.y - c0.y};
    const float width = std::hypot(across.x, across.y), height = std::hypot(up.x, up.y);
    if (width < 0.01f || height < 0.01f) return;
    // The picture's top runs along `up` turned a quarter to the left in screen space (y down);
    // when it runs the other way the quad is mirrored, drawn as a vertical flip.
    const bool mirrored = across.x * up.y - across.y * up.x > 0;
    const double degrees = std::atan2(across.y, across.x) * 180.0 / 3.14159265358979323846;
    const engine::Vec2 centre{(c1.x + c3.x) / 2, (c1.y + c3.y) / 2};
    SDL_FRect dst{centre.x - width / 2, centre.y - height / 2, width, height};
    if (!t || !t->texture) {
        SDL_SetRenderDrawColor(r, c.r, c.g, c.b, c.a);
        SDL_RenderFillRectF(r, &dst);  // missing pictures are rare enough to be drawn unturned
        return;
    }
    const float kx = static_cast<float>(t->textureWidth) / static_cast<float>(t->width);
    const float ky = static_cast<float>(t->textureHeight) / static_cast<float>(t->height);
    SDL_Rect src{static_cast<int>(s.x * kx), static_cast<int>(s.y * ky),
                       std::max(1, static_cast<int>(std::lround(s.width * kx))),
                       std::max(1, static_cast<int>(std::lround(s.height * ky)))};
    // Within a pixel or so of the texture's own size: copied unscaled, which the software renderer
    // does without a scaled copy in between. Pictures are kept at the screen's scale, so this is
    // most of them.
    const bool turned = mirrored || std::abs(degrees) >= 0.01;
    if (std::abs(dst.w - static_cast<float>(src.w)) <= kSnapPixels && std::abs(dst.h - static_cast<float>(src.h)) <= kSnapPixels) {
        dst = {std::round(centre.x - static_cast<float>(src.w) / 2), std::round(centre.y - static_cast<float>(src.h) / 2),
               static_cast<float>(src.w), static_cast<float>(src.h)};
    } else if (!turned) {
        // A scaled copy reaching past the screen's edge is scaled whole into a scratch picture
        // first, on every draw; cut to what shows, it is scaled straight onto the screen. The cut
        // falls on whole texture pixels, within half a pixel of the true edge.
        const float x0 = std::max(dst.x, 0.0f), y0 = std::max(dst.y, 0.0f);
        const float x1 = std::min(dst.x + dst.w, static_cast<float>(screenW));
        const float y1 = std::min(dst.y + dst.h, static_cast<float>(screenH));
        if (x1 <= x0 || y1 <= y0) return;
        if (x0 > dst.x || y0 > dst.y || x1 < dst.x + dst.w || y1 < dst.y + dst.h) {
            const float perX = static_cast<float>(src.w) / dst.w, perY = static_cast<float>(src.h) / dst.h;
            const int u0 = src.x + static_cast<int>(std::lround((x0 - dst.x) * perX));
            const int u1 = src.x + static_cast<int>(std::lround((x1 - dst.x) * perX));
            const int v0 = src.y + static_cast<int>(std::lround((y0 - dst.y) * perY));
            const int v1 = src.y + static_cast<int>(std::lround((y1 - dst.y) * perY));
            if (u1 <= u0 || v1 <= v0) return;
            src = {u0, v0, u1 - u0, v1 - v0};
            dst = {x0, y0, x1 - x0, y1 - y0};
        }
    }
    SDL_SetTextureBlendMode(t->texture, t->opaque && c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(t->texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(t->texture, c.a);
    if (!turned)
        SDL_RenderCopyF(r, t->texture, &src, &dst);
    else
        SDL_RenderCopyExF(r, t->texture, &src, &dst, degrees, nullptr, mirrored ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
}

}  // namespace

void Draw(SDL_Renderer* r, const engine::DrawList& list, int w, int h, Textures& textures, std::vector<Quad>& quads,
          std::vector<Textures::Want>& wanted, bool rectangles) {
    // What is on screen: its pictures are made ready before anything is drawn.
    quads.clear();
    wanted.clear();
    const float screenPerUnit = list.orthoSize > 0 ? static_cast<float>(h) / (2 * list.orthoSize) : 1;
    for (const engine::DrawItem& item : list.items) {
        const engine::Sprite* s = item.sprite;
        if (!s || item.color.a <= 0) continue;
        Quad q{&item, {}};
        const float unit[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
        for (int i = 0; i < 4; ++i) {
            q.corners[i] = list.WorldToScreen(item.toWorld.Point({unit[i][0], unit[i][1], 0}).xy(), w, h);
            minX = std::min(minX, q.corners[i].x);
            maxX = std::max(maxX, q.corners[i].x);
            minY = std::min(minY, q.corners[i].y);
            maxY = std::max(maxY, q.corners[i].y);
        }
        if (maxX < 0 || maxY < 0 || minX > static_cast<float>(w) || minY > static_cast<float>(h)) continue;
        quads.push_back(q);
        // Scaled objects are not counted: a picture is kept as fine as its sprite at full size.
        const float scale = s->pixelsPerUnit > 0 ? std::min(1.0f, screenPerUnit / s->pixelsPerUnit) : 1.0f;
        wanted.push_back({s->ImageName(), scale});
    }
    textures.Prepare(wanted);

    const engine::Color bg = list.background;
    SDL_SetRenderDrawColor(r, Byte(bg.r), Byte(bg.g), Byte(bg.b), 255);
    SDL_RenderClear(r);
    for (const Quad& q : quads) {
        const engine::DrawItem& item = *q.item;
        const engine::Sprite* s = item.sprite;
        const Textures::Entry* t = textures.Find(s->ImageName());
        SDL_Texture* texture = t ? t->texture : nullptr;
        SDL_Color c{Byte(item.color.r), Byte(item.color.g), Byte(item.color.b), Byte(item.color.a)};
        if (!texture) c = {255, 153, 255, Byte(item.color.a)};  // a missing picture: a light magenta box
        if (rectangles) {
            DrawRectangle(r, q, *s, t, c, w, h);
            continue;
        }
        // The unit square, v up over the picture; picture rows run down.
        const float corners[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        SDL_Vertex v[4];
        for (int i = 0; i < 4; ++i) {
            float u = corners[i][0], vv = corners[i][1];
            v[i].position = {q.corners[i].x, q.corners[i].y};
            v[i].color = c;
            if (texture) {
                v[i].tex_coord = {(s->x + u * s->width) / static_cast<float>(t->width),
                                  (s->y + (1 - vv) * s->height) / static_cast<float>(t->height)};
            } else {
                v[i].tex_coord = {0, 0};
            }
        }
        const int indices[6] = {0, 1, 2, 0, 2, 3};
        SDL_RenderGeometry(r, texture, v, 4, indices, 6);
    }
}

}  // namespace platform::sdl
