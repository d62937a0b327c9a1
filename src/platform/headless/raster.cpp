/*
 * Paints a draw list into an opaque picture on the CPU. A float buffer starts as the background;
 * the items are then blended into it in list order, so later ones cover earlier ones, and rounding
 * to bytes waits until the end. Sprites and text lines share one path: both become a parallelogram
 * on the screen, given by a corner and two sides, and each pixel centre inside it is mapped back
 * to a point of the picture to sample. Colours are premultiplied from the texel read through to
 * the blend.
 */
#include "platform/headless/raster.h"

#include <algorithm>
#include <cmath>

#include "engine/text.h"

namespace platform {

namespace {

struct Rgba {
    float r = 0, g = 0, b = 0, a = 0;  // premultiplied
};

constexpr Rgba kMissing{1.0f, 0.6f, 1.0f, 1.0f};

// The picture's rectangle for a sprite, in whole pixels, kept inside the picture.
struct Rect {
    int x0, y0, x1, y1;  // x1, y1 exclusive
};

// Multiplies colour by alpha before any mixing, so a transparent texel adds no colour of its own.
// Halfway between opaque white and transparent black this gives 0.5 with alpha 0.5, still white at
// half strength, not grey.
Rgba Texel(const Image& img, int x, int y) {
    const uint8_t* p = &img.rgba[(static_cast<size_t>(y) * static_cast<size_t>(img.width) + static_cast<size_t>(x)) * 4];
    float a = p[3] / 255.0f;
    return {p[0] / 255.0f * a, p[1] / 255.0f * a, p[2] / 255.0f * a, a};
}

// Bilinear sampling at picture coordinates (x, y) in pixels, clamped to the rectangle so that a
// sprite never bleeds in its neighbours on a shared sheet.
Rgba Sample(const Image& img, const Rect& r, float x, float y) {
    // Texel centres lie at half pixels: x = 2.5 gives ix 2 and tx 0, pure texel 2, while x = 3.0
    // mixes texels 2 and 3 equally.
    float fx = x - 0.5f, fy = y - 0.5f;
    int ix = static_cast<int>(std::floor(fx)), iy = static_cast<int>(std::floor(fy));
    float tx = fx - static_cast<float>(ix), ty = fy - static_cast<float>(iy);
    // Needs a rectangle at least one pixel wide and high, since clamp requires its lower bound not
    // to exceed its upper one. Rasterize builds its rectangles that way.
    int xa = std::clamp(ix, r.x0, r.x1 - 1), xb = std::clamp(ix + 1, r.x0, r.x1 - 1);
    int ya = std::clamp(iy, r.y0, r.y1 - 1), yb = std::clamp(iy + 1, r.y0, r.y1 - 1);
    Rgba p00 = Texel(img, xa, ya), p10 = Texel(img, xb, ya), p01 = Texel(img, xa, yb), p11 = Texel(img, xb, yb);
    auto mix = [](const Rgba& a, const Rgba& b, float t) {
        return Rgba{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
    };
    return mix(mix(p00, p10, tx), mix(p01, p11, tx), ty);
}

}  // namespace

Image Rasterize(const engine::DrawList& list, int width, int height, ImageCache& images, FontBook* fonts) {
    width = std::max(1, width);
    height = std::max(1, height);
    const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
    const engine::Color bg = list.background;
    // Three floats a pixel and no alpha: the background counts as opaque, whatever its own alpha.
    std::vector<float> px(count * 3);
    for (size_t i = 0; i < count; ++i) {
        px[i * 3 + 0] = engine::Clamp01(bg.r);
        px[i * 3 + 1] = engine::Clamp01(bg.g);
        px[i * 3 + 2] = engine::Clamp01(bg.b);
    }

    // One quad on the screen: o is the picture's bottom-left corner, ex and ey its two sides.
    auto drawQuad = [&](engine::Vec2 o, engine::Vec2 ex, engine::Vec2 ey, const Image* img, Rect rect, float sx,
                        float sy, float sw, float sh, engine::Color c) {
        float det = ex.x * ey.y - ex.y * ey.x;
        // det is the signed area of the quad in square pixels. A quad scaled to nothing would make
        // the divisions below blow up.
        if (!std::isfinite(det) || std::fabs(det) < 1e-6f) return;
        engine::Vec2 corners[4] = {o, o + ex, o + ey, o + ex + ey};
        float lx = corners[0].x, hx = lx, ly = corners[0].y, hy = ly;
        for (auto& k : corners) {
            lx = std::min(lx, k.x);
            hx = std::max(hx, k.x);
            ly = std::min(ly, k.y);
            hy = std::max(hy, k.y);
        }
        // The bounding box is clipped to the screen, which keeps the writes inside px; a quad
        // wholly outside gives an empty loop.
        int x0 = std::max(0, static_cast<int>(std::floor(lx))), x1 = std::min(width, static_cast<int>(std::ceil(hx)));
        int y0 = std::max(0, static_cast<int>(std::floor(ly))), y1 = std::min(height, static_cast<int>(std::ceil(hy)));
        const float ca = engine::Clamp01(c.a);
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                float dx = static_cast<float>(x) + 0.5f - o.x, dy = static_cast<float>(y) + 0.5f - o.y;
                // Solves d = u * ex + v * ey for the pixel centre. With o = (10, 60), ex = (100,
                // 0), ey = (0, -50), pixel (59, 34) has d = (49.5, -25.5) and det -5000, so u =
                // 0.495 and v = 0.51.
                float u = (dx * ey.y - dy * ey.x) / det, v = (ex.x * dy - ex.y * dx) / det;
                if (u < 0 || u > 1 || v < 0 || v > 1) continue;
                // v runs up the picture, picture rows run down.
                Rgba s = img ? Sample(*img, rect, sx + u * sw, sy + (1 - v) * sh) : kMissing;
                // The tint's alpha scales colour and coverage alike, as premultiplied blending
                // needs. White tinted (1, 0, 0, 0.5) over 0.2 grey gives red 0.5 + 0.2 * 0.5 = 0.6
                // and green 0.1.
                float sr = s.r * engine::Clamp01(c.r) * ca, sg = s.g * engine::Clamp01(c.g) * ca;
                float sb = s.b * engine::Clamp01(c.b) * ca, sa = s.a * ca;
                float* d = &px[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 3];
                d[0] = sr + d[0] * (1 - sa);
                d[1] = sg + d[1] * (1 - sa);
                d[2] = sb + d[2] * (1 - sa);
            }
        }
    };

    for (const engine::DrawItem& item : list.items) {
        if (item.color.a <= 0) continue;
        auto toScreen = [&](float u, float v) {
            engine::Vec3 w = item.toWorld.Point({u, v, 0});
            return list.WorldToScreen(w.xy(), width, height);
        };
        // Sides are differences of projected corners, so rotation, mirroring and scale are already
        // in them.
        engine::Vec2 o = toScreen(0, 0), ex = toScreen(1, 0) - o, ey = toScreen(0, 1) - o;

        if (item.text) {
            // The line drawn at the em its box has on the screen, from the box's left edge and
            // centred on its middle.
            if (!fonts) continue;
            float lx = std::hypot(ex.x, ex.y), ly = std::hypot(ey.x, ey.y);
            if (!(lx > 0) || !(ly > 0)) continue;
            int em = static_cast<int>(std::lround(ly / engine::kLineBox));
            if (em < 3) continue;
            Image line = fonts->Render(item.text->utf8, em, item.text->lang, item.text->bold);
            if (line.width <= 0) continue;
            // Only the directions of the box are kept; the line keeps its rendered size,
            // unstretched, and may be larger than the box. A 50 pixel high line on a 40 pixel box
            // sticks out 5 pixels at both edges.
            engine::Vec2 ux{ex.x / lx, ex.y / lx}, uy{ey.x / ly, ey.y / ly};
            float bw = static_cast<float>(line.width), bh = static_cast<float>(line.height);
            engine::Vec2 mid = o + ey * 0.5f;
            engine::Vec2 lo = mid - uy * (bh / 2);
            drawQuad(lo, ux * bw, uy * bh, &line, Rect{0, 0, line.width, line.height}, 0, 0, bw, bh, item.color);
            continue;
        }

        const engine::Sprite* sprite = item.sprite;
        if (!sprite) continue;
        const Image* img = images.Get(sprite->ImageName());
        Rect rect{0, 0, 0, 0};
        if (img) {
            // Rounded outwards to whole texels and at least one wide and high: x = 10.5 with width
            // 4 covers columns 10 to 14. Sampling still uses the exact fractional rectangle; this
            // one just limits which texels it may touch.
            rect.x0 = std::clamp(static_cast<int>(std::floor(sprite->x)), 0, img->width - 1);
            rect.y0 = std::clamp(static_cast<int>(std::floor(sprite->y)), 0, img->height - 1);
            rect.x1 = std::clamp(static_cast<int>(std::ceil(sprite->x + sprite->width)), rect.x0 + 1, img->width);
            rect.y1 = std::clamp(static_cast<int>(std::ceil(sprite->y + sprite->height)), rect.y0 + 1, img->height);
        }
        drawQuad(o, ex, ey, img, rect, sprite->x, sprite->y, sprite->width, sprite->height, item.color);
    }

    Image out;
    out.width = width;
    out.height = height;
    out.rgba.resize(count * 4);
    for (size_t i = 0; i < count; ++i) {
        for (int k = 0; k < 3; ++k)
            out.rgba[i * 4 + k] = static_cast<uint8_t>(std::lround(std::clamp(px[i * 3 + k], 0.0f, 1.0f) * 255.0f));
        out.rgba[i * 4 + 3] = 255;
    }
    return out;
}

}  // namespace platform
