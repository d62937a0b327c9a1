#include "platform/sdl/draw.h"

#include "engine/text.h"
#include "platform/sdl/text_lines.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace platform::sdl {

namespace {

constexpr float kSnapPixels = 1.5f;
constexpr double kQuarterSlack = 1e-4;  // of a quarter turn: a turn within it is taken as whole

Uint8 Byte(float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

// The picture's top runs along `up` turned a quarter to the left in screen space (y down); when
// it runs the other way the quad is mirrored, drawn as a vertical flip.
bool Mirrored(engine::Vec2 across, engine::Vec2 up) { return across.x * up.y - across.y * up.x > 0; }
double Degrees(engine::Vec2 across) { return std::atan2(across.y, across.x) * 180.0 / 3.14159265358979323846; }
bool Turned(engine::Vec2 across, engine::Vec2 up) { return Mirrored(across, up) || std::abs(Degrees(across)) >= 0.01; }
bool TurnedQuad(const Quad& q) {
    return Turned({q.corners[1].x - q.corners[0].x, q.corners[1].y - q.corners[0].y},
                  {q.corners[3].x - q.corners[0].x, q.corners[3].y - q.corners[0].y});
}

// The sprite's rectangle in its picture's texture.
SDL_Rect SourceRect(const engine::Sprite& s, const Textures::Entry& t) {
    const float kx = static_cast<float>(t.textureWidth) / static_cast<float>(t.width);
    const float ky = static_cast<float>(t.textureHeight) / static_cast<float>(t.height);
    return {static_cast<int>(s.x * kx), static_cast<int>(s.y * ky), std::max(1, static_cast<int>(std::lround(s.width * kx))),
            std::max(1, static_cast<int>(std::lround(s.height * ky)))};
}

// Where an unturned quad whose size is within a pixel or so of its texture rectangle `src` is
// copied unscaled; false for the rest (turned, mirrored or scaled).
bool SnappedPlace(const Quad& q, const SDL_Rect& src, SDL_Rect* dst) {
    const engine::Vec2 c0 = q.corners[0], c1 = q.corners[1], c3 = q.corners[3];
    const engine::Vec2 across{c1.x - c0.x, c1.y - c0.y}, up{c3.x - c0.x, c3.y - c0.y};
    if (Turned(across, up)) return false;
    const float width = std::hypot(across.x, across.y), height = std::hypot(up.x, up.y);
    if (std::abs(width - static_cast<float>(src.w)) > kSnapPixels || std::abs(height - static_cast<float>(src.h)) > kSnapPixels)
        return false;
    const engine::Vec2 centre{(c1.x + c3.x) / 2, (c1.y + c3.y) / 2};
    *dst = {static_cast<int>(std::round(centre.x - static_cast<float>(src.w) / 2)),
            static_cast<int>(std::round(centre.y - static_cast<float>(src.h) / 2)), src.w, src.h};
    return true;
}

// An unturned picture drawn at another size than its texture, at `dst` (screen pixels): the part of
// its texture rectangle `src` that shows on a `screenW` x `screenH` screen, and where it goes in
// whole pixels (`at`). False when none of it shows.
//
// A scaled copy reaching past the screen's edge is scaled whole into a scratch picture first, on
// every draw; cut to what shows, it is scaled straight onto the screen. The cut falls on whole
// texture pixels, within half a pixel of the true edge. The place and size are whole pixels as the
// renderer itself takes them (cut toward zero).
bool CutPlace(SDL_FRect dst, SDL_Rect src, int screenW, int screenH, SDL_Rect* srcOut, SDL_Rect* at) {
    const float x0 = std::max(dst.x, 0.0f), y0 = std::max(dst.y, 0.0f);
    const float x1 = std::min(dst.x + dst.w, static_cast<float>(screenW));
    const float y1 = std::min(dst.y + dst.h, static_cast<float>(screenH));
    if (x1 <= x0 || y1 <= y0) return false;
    if (x0 > dst.x || y0 > dst.y || x1 < dst.x + dst.w || y1 < dst.y + dst.h) {
        const float perX = static_cast<float>(src.w) / dst.w, perY = static_cast<float>(src.h) / dst.h;
        int u0 = src.x + static_cast<int>(std::lround((x0 - dst.x) * perX));
        int u1 = src.x + static_cast<int>(std::lround((x1 - dst.x) * perX));
        int v0 = src.y + static_cast<int>(std::lround((y0 - dst.y) * perY));
        int v1 = src.y + static_cast<int>(std::lround((y1 - dst.y) * perY));
        // A picture a pixel or two thick stretched far (a backdrop's edge drawn on past it)
        // still gives what shows of it at least one pixel.
        if (u1 <= u0) u0 = std::min(u0, src.x + src.w - 1), u1 = u0 + 1;
        if (v1 <= v0) v0 = std::min(v0, src.y + src.h - 1), v1 = v0 + 1;
        src = {u0, v0, u1 - u0, v1 - v0};
        dst = {x0, y0, x1 - x0, y1 - y0};
    }
    *srcOut = src;
    *at = {static_cast<int>(dst.x), static_cast<int>(dst.y), static_cast<int>(dst.w), static_cast<int>(dst.h)};
    return true;
}

// A quad turned by something other than whole quarter turns (a sway, a piece in mid-turn) is drawn
// from a copy turned in steps (Textures::Tilt): how, and where the copy goes in whole pixels,
// its middle on the quad's. False for the rest.
bool TiltedPlace(const Quad& q, Textures::Tilt* tilt, SDL_Rect* at) {
    const engine::Vec2 c0 = q.corners[0], c1 = q.corners[1], c3 = q.corners[3];
    const engine::Vec2 across{c1.x - c0.x, c1.y - c0.y}, up{c3.x - c0.x, c3.y - c0.y};
    if (!Turned(across, up)) return false;
    const double degrees = Degrees(across), quarters = degrees / 90.0;
    if (std::abs(quarters - static_cast<double>(std::lround(quarters))) < kQuarterSlack) return false;
    const float width = std::hypot(across.x, across.y), height = std::hypot(up.x, up.y);
    if (width < 0.01f || height < 0.01f) return false;
    *tilt = Textures::Tilt::Of(width, height, degrees, Mirrored(across, up));
    const engine::Vec2 centre{(c1.x + c3.x) / 2, (c1.y + c3.y) / 2};
    *at = {static_cast<int>(std::floor(centre.x - tilt->boxW / 2.0f + 0.5f)),
           static_cast<int>(std::floor(centre.y - tilt->boxH / 2.0f + 0.5f)), tilt->boxW, tilt->boxH};
    return true;
}

bool Tinted(SDL_Color c) { return c.r != 255 || c.g != 255 || c.b != 255 || c.a != 255; }

// A quad less than a hundredth of a pixel across or high covers no pixel: it is not drawn.
constexpr float kFlatPixels = 0.01f;
bool Flat(const Quad& q) {
    const engine::Vec2 c0 = q.corners[0], c1 = q.corners[1], c3 = q.corners[3];
    return std::hypot(c1.x - c0.x, c1.y - c0.y) < kFlatPixels || std::hypot(c3.x - c0.x, c3.y - c0.y) < kFlatPixels;
}

// As DrawRectangle places a quad: its rectangle in screen pixels, unturned.
SDL_FRect Unturned(const Quad& q) {
    const engine::Vec2 c0 = q.corners[0], c1 = q.corners[1], c3 = q.corners[3];
    const engine::Vec2 across{c1.x - c0.x, c1.y - c0.y}, up{c3.x - c0.x, c3.y - c0.y};
    const float width = std::hypot(across.x, across.y), height = std::hypot(up.x, up.y);
    const engine::Vec2 centre{(c1.x + c3.x) / 2, (c1.y + c3.y) / 2};
    return {centre.x - width / 2, centre.y - height / 2, width, height};
}

// An opaque picture in the compact layout (five bits of red, six of green, five of blue) copied
// unscaled to `at` on a screen of four-byte pixels, within `clip`. The renderer widens such pixels
// through its general converter, several times slower; here through three small tables, to the
// same values. False where it cannot
// (another screen layout, a texture whose pixels cannot be read).
bool CopyCompact(SDL_Renderer* r, SDL_Texture* from, const SDL_Rect& src, const SDL_Rect& at, const SDL_Rect& clip,
                 SDL_Surface* screen) {
    if (!screen || screen->format->BytesPerPixel != 4 || screen->format->Rmask != 0x00FF0000u ||
        screen->format->Gmask != 0x0000FF00u || screen->format->Bmask != 0x000000FFu)
        return false;
    Uint32 format = 0;
    int texW = 0, texH = 0;
    if (SDL_QueryTexture(from, &format, nullptr, &texW, &texH) != 0 || format != SDL_PIXELFORMAT_RGB565) return false;
    if (src.w != at.w || src.h != at.h || src.x < 0 || src.y < 0 || src.x + src.w > texW || src.y + src.h > texH) return false;
    SDL_Rect d;
    const SDL_Rect whole{0, 0, screen->w, screen->h};
    if (!SDL_IntersectRect(&at, &clip, &d) || !SDL_IntersectRect(&d, &whole, &d)) return true;  // nothing shows
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(from, nullptr, &pixels, &pitch) != 0) return false;
    SDL_RenderFlush(r);  // what the renderer was asked to draw before lands first
    // The renderer's own widening of each channel, read off it once per screen layout: the same
    // values to the bit.
    struct Widening {
        Uint32 format = 0;
        uint32_t red[32], green[64], blue[32];
    };
    static Widening wide;
    if (wide.format != screen->format->format) {
        uint16_t in[64];
        uint32_t out[64];
        for (int i = 0; i < 64; ++i) in[i] = static_cast<uint16_t>(i < 32 ? i << 11 : 0);
        SDL_ConvertPixels(64, 1, SDL_PIXELFORMAT_RGB565, in, 128, screen->format->format, out, 256);
        for (int i = 0; i < 32; ++i) wide.red[i] = out[i];
        for (int i = 0; i < 64; ++i) in[i] = static_cast<uint16_t>(i << 5);
        SDL_ConvertPixels(64, 1, SDL_PIXELFORMAT_RGB565, in, 128, screen->format->format, out, 256);
        for (int i = 0; i < 64; ++i) wide.green[i] = out[i] & 0x0000FF00u;
        for (int i = 0; i < 32; ++i) in[i] = static_cast<uint16_t>(i);
        SDL_ConvertPixels(32, 1, SDL_PIXELFORMAT_RGB565, in, 64, screen->format->format, out, 128);
        for (int i = 0; i < 32; ++i) wide.blue[i] = out[i] & 0x000000FFu;
        wide.format = screen->format->format;
    }
    for (int y = d.y; y < d.y + d.h; ++y) {
        const auto* in = reinterpret_cast<const uint16_t*>(static_cast<const uint8_t*>(pixels) +
                                                             static_cast<size_t>(src.y + y - at.y) * static_cast<size_t>(pitch)) +
                         (src.x + d.x - at.x);
        auto* out = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(screen->pixels) + static_cast<size_t>(y) * static_cast<size_t>(screen->pitch)) + d.x;
        for (int x = 0; x < d.w; ++x) {
            const uint32_t p = in[x];
            out[x] = wide.red[p >> 11] | wide.green[(p >> 5) & 63] | wide.blue[p & 31];
        }
    }
    SDL_UnlockTexture(from);
    return true;
}

// A see-through plain colour (a veil) laid over everything within `clip` on a screen of four-byte
// pixels, where `dst` reaches past every side of it. The renderer blends a filled rectangle one
// channel at a time in a general loop; here each byte of a pixel goes through a table of what the
// renderer itself makes of every value under that colour, read off it once per colour: the same
// bytes. False where it cannot (another screen layout, a veil that ends on the screen, a colour
// whose blend is not the same for every pixel).
bool BlendOverAll(SDL_Renderer* r, SDL_Color colour, const SDL_FRect& dst, const SDL_Rect& clip, SDL_Surface* screen) {
    if (!screen || screen->format->BytesPerPixel != 4 || !screen->pixels) return false;
    SDL_Rect d;
    const SDL_Rect whole{0, 0, screen->w, screen->h};
    if (!SDL_IntersectRect(&clip, &whole, &d)) return true;  // nothing shows
    // A pixel of slack on every side: wherever the renderer would round the rectangle's edges to,
    // it covers all of `d`.
    if (dst.x > static_cast<float>(d.x - 1) || dst.y > static_cast<float>(d.y - 1) ||
        dst.x + dst.w < static_cast<float>(d.x + d.w + 1) || dst.y + dst.h < static_cast<float>(d.y + d.h + 1))
        return false;
    struct Blend {
        Uint32 format = 0;
        SDL_Color colour{};
        bool same = false;     // the tables give the renderer's own bytes
        uint32_t byte[4][256];  // per byte of a pixel, every value blended, in its place
    };
    static Blend blend;
    if (blend.format != screen->format->format || blend.colour.r != colour.r || blend.colour.g != colour.g ||
        blend.colour.b != colour.b || blend.colour.a != colour.a) {
        blend.format = screen->format->format;
        blend.colour = colour;
        blend.same = false;
        // Two rows: every value in every byte, then a mixed row that checks each byte is blended
        // on its own.
        SDL_Surface* probe = SDL_CreateRGBSurfaceWithFormat(0, 256, 2, 32, screen->format->format);
        SDL_Renderer* own = probe ? SDL_CreateSoftwareRenderer(probe) : nullptr;
        if (own) {
            auto* row = static_cast<uint32_t*>(probe->pixels);
            auto* mixed = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(probe->pixels) + probe->pitch);
            uint32_t before[256];
            for (uint32_t i = 0; i < 256; ++i) {
                row[i] = i * 0x01010101u;
                mixed[i] = before[i] = ((i * 37u) & 255u) | (((i * 101u + 13u) & 255u) << 8) | (((i * 53u + 7u) & 255u) << 16) |
                                      (((i * 11u + 200u) & 255u) << 24);
            }
            SDL_SetRenderDrawBlendMode(own, SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(own, colour.r, colour.g, colour.b, colour.a);
            SDL_RenderFillRect(own, nullptr);
            SDL_RenderFlush(own);
            for (int k = 0; k < 4; ++k)
                for (uint32_t i = 0; i < 256; ++i) blend.byte[k][i] = row[i] & (0xFFu << (8 * k));
            blend.same = true;
            for (int i = 0; i < 256 && blend.same; ++i) {
                const uint32_t p = before[i];
                blend.same = mixed[i] == (blend.byte[0][p & 255] | blend.byte[1][(p >> 8) & 255] |
                                          blend.byte[2][(p >> 16) & 255] | blend.byte[3][p >> 24]);
            }
            SDL_DestroyRenderer(own);
        }
        if (probe) SDL_FreeSurface(probe);
    }
    if (!blend.same) return false;
    SDL_RenderFlush(r);  // what the renderer was asked to draw before lands first
    for (int y = d.y; y < d.y + d.h; ++y) {
        auto* out = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(screen->pixels) + static_cast<size_t>(y) * static_cast<size_t>(screen->pitch)) + d.x;
        for (int x = 0; x < d.w; ++x) {
            const uint32_t p = out[x];
            out[x] = blend.byte[0][p & 255] | blend.byte[1][(p >> 8) & 255] | blend.byte[2][(p >> 16) & 255] |
                     blend.byte[3][p >> 24];
        }
    }
    return true;
}

// The software renderer fills triangles pixel by pixel, several times slower than it copies
// rectangles; with it each quad is drawn as a rectangle, turned and mirrored as the quad is.
// The game's quads are rectangles (a skew would need a parent squashed across a turned child).
// `copies`: where a picture drawn at another size than its texture's gets a copy at that size.
void DrawRectangle(SDL_Renderer* r, const Quad& q, const engine::Sprite& s, const Textures::Entry* t, SDL_Color c,
                   int screenW, int screenH, Textures& copies, const SDL_Rect& clip, SDL_Surface* screen) {
    const engine::Vec2 c0 = q.corners[0], c1 = q.corners[1], c3 = q.corners[3];
    const engine::Vec2 across{c1.x - c0.x, c1.y - c0.y}, up{c3.x - c0.x, c3.y - c0.y};
    const float width = std::hypot(across.x, across.y), height = std::hypot(up.x, up.y);
    if (width < kFlatPixels || height < kFlatPixels) return;
    const bool mirrored = Mirrored(across, up);
    const double degrees = Degrees(across);
    const engine::Vec2 centre{(c1.x + c3.x) / 2, (c1.y + c3.y) / 2};
    SDL_FRect dst{centre.x - width / 2, centre.y - height / 2, width, height};
    const bool turned = mirrored || std::abs(degrees) >= 0.01;
    if (t && !t->texture && t->standIn) {
        // A backdrop whose copy at its drawn size stands in for it: drawn so again, or read again.
        SDL_Rect snapped, cut, at;
        const SDL_Rect src = SourceRect(s, *t);
        if (!turned && !SnappedPlace(q, src, &snapped)) {
            if (!CutPlace(dst, src, screenW, screenH, &cut, &at)) return;  // none of it shows
            if (!t->StandsIn(cut, at.w, at.h)) t = copies.Restore(*t);
        } else {
            t = copies.Restore(*t);
        }
    }
    if (!t || !t->Ready()) {
        SDL_SetRenderDrawColor(r, c.r, c.g, c.b, c.a);
        SDL_RenderFillRectF(r, &dst);  // missing pictures are rare enough to be drawn unturned
        return;
    }
    // Within a pixel or so of the texture's own size: copied unscaled, which the software renderer
    // does without a scaled copy in between. Pictures are kept at the screen's scale, so this is
    // most of them.
    if (t->solid && !turned) {
        // A plain colour (a veil): filled, which costs far less than a tinted copy of its pixels.
        const auto mul = [](Uint8 a, Uint8 b) { return static_cast<Uint8>((a * b + 127) / 255); };
        SDL_SetRenderDrawBlendMode(r, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        const SDL_Color fill{mul(c.r, t->colour.r), mul(c.g, t->colour.g), mul(c.b, t->colour.b), c.a};
        if (c.a != 255 && c.a != 0 && BlendOverAll(r, fill, dst, clip, screen)) return;
        SDL_SetRenderDrawColor(r, fill.r, fill.g, fill.b, fill.a);
        SDL_RenderFillRectF(r, &dst);
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
        return;
    }
    SDL_Rect src = SourceRect(s, *t), snapped;
    if (SnappedPlace(q, src, &snapped)) {
        // Tinted or fading, it is copied once with its colour in: the renderer blends a tinted
        // picture several times slower than a plain one.
        if (Tinted(c)) {
            Textures::Tilt plain;
            plain.w = plain.boxW = src.w;
            plain.h = plain.boxH = src.h;
            if (SDL_Texture* copy = copies.TiltedCopy(*t, src, plain, c)) {
                SDL_RenderCopy(r, copy, nullptr, &snapped);
                copies.DrewCopy(copy);
                return;
            }
        }
        if (t->opaque && !Tinted(c) && CopyCompact(r, t->texture, src, snapped, clip, screen)) return;
        dst = {static_cast<float>(snapped.x), static_cast<float>(snapped.y), static_cast<float>(snapped.w),
               static_cast<float>(snapped.h)};
    } else if (!turned) {
        SDL_Rect at;
        if (!CutPlace(dst, src, screenW, screenH, &src, &at)) return;
        dst = {static_cast<float>(at.x), static_cast<float>(at.y), static_cast<float>(at.w), static_cast<float>(at.h)};
        const int w = at.w, h = at.h;
        if (SDL_Texture* copy = copies.SizedCopy(*t, src, w, h)) {
            if (!(t->opaque && !Tinted(c) && CopyCompact(r, copy, {0, 0, w, h}, at, clip, screen))) {
                SDL_SetTextureBlendMode(copy, t->opaque && c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
                SDL_SetTextureColorMod(copy, c.r, c.g, c.b);
                SDL_SetTextureAlphaMod(copy, c.a);
                SDL_RenderCopy(r, copy, nullptr, &at);
            }
            copies.DrewCopy(copy);
            return;
        }
    }
    if (Textures::Tilt tilt; turned && TiltedPlace(q, &tilt, &snapped)) {
        if (SDL_Texture* copy = copies.TiltedCopy(*t, src, tilt, c)) {
            SDL_RenderCopy(r, copy, nullptr, &snapped);
            copies.DrewCopy(copy);
            return;
        }
    } else if (turned) {
        // At rest a quarter turn or a few (a jigsaw piece, a mirrored picture): drawn from a copy
        // turned once, kept while it is drawn now and then.
        const double quarters = degrees / 90.0;
        const long whole = std::lround(quarters);
        if (std::abs(quarters - static_cast<double>(whole)) < kQuarterSlack) {
            const int w = std::max(1, static_cast<int>(std::lround(width)));
            const int h = std::max(1, static_cast<int>(std::lround(height)));
            if (SDL_Texture* copy = copies.TurnedCopy(*t, src, w, h, static_cast<int>(whole), mirrored)) {
                const bool across = whole % 2 != 0;
                const int bw = across ? h : w, bh = across ? w : h;
                // Where the renderer puts a turned copy: its unturned place cut to whole pixels,
                // turned about its middle.
                const int x = static_cast<int>(centre.x - width / 2), y = static_cast<int>(centre.y - height / 2);
                const SDL_Rect at{x + static_cast<int>(std::floor((w - bw) / 2.0)), y + static_cast<int>(std::floor((h - bh) / 2.0)), bw, bh};
                SDL_SetTextureBlendMode(copy, t->opaque && c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
                SDL_SetTextureColorMod(copy, c.r, c.g, c.b);
                SDL_SetTextureAlphaMod(copy, c.a);
                SDL_RenderCopy(r, copy, nullptr, &at);
                return;
            }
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

Painter::Painter(SDL_Renderer* r, Textures& textures, bool software, SDL_Surface* screen)
    : renderer_(r), textures_(textures), software_(software), screen_(screen) {}

Painter::Look Painter::LookOf(const Quad& q, int w, int h) const {
    const engine::DrawItem& item = *q.item;
    const engine::Sprite* s = item.sprite;
    Look look;
    look.sprite = s;
    if (item.text) look.text = std::hash<std::string>()(item.text->utf8) ^ (item.text->bold ? 1 : 0);
    look.color = {Byte(item.color.r), Byte(item.color.g), Byte(item.color.b), Byte(item.color.a)};
    // The software renderer copies most pictures unscaled to whole pixels: those look the same
    // wherever they round to the same place, however the quad has moved within a pixel.
    const Textures::Entry* t = software_ && s ? textures_.Find(s->ImageName()) : nullptr;
    SDL_Rect snapped, at;
    if (t && t->Ready() && SnappedPlace(q, SourceRect(*s, *t), &snapped)) {
        const int32_t place[8] = {snapped.x, snapped.y, snapped.w, snapped.h, 0, 0, 0, 0};
        std::copy(place, place + 8, look.corners);
        look.kind = Look::Kind::Snapped;
    } else if (SDL_Rect src; t && t->Ready() && !t->solid && !TurnedQuad(q) &&
                                   CutPlace(Unturned(q), SourceRect(*s, *t), w, h, &src, &at)) {
        // Scaled, it is drawn from a copy of what shows of it, at its size in whole pixels.
        const int32_t place[8] = {at.x, at.y, at.w, at.h, src.x, src.y, src.w, src.h};
        std::copy(place, place + 8, look.corners);
        look.kind = Look::Kind::Scaled;
    } else if (Textures::Tilt tilt; t && t->Ready() && TiltedPlace(q, &tilt, &at)) {
        // Turned in steps: the same step at the same whole pixels draws the same copy.
        const int32_t place[8] = {at.x, at.y, at.w, at.h, tilt.w, tilt.h, tilt.steps, tilt.mirrored ? 1 : 0};
        std::copy(place, place + 8, look.corners);
        look.kind = Look::Kind::Tilted;
    } else {
        for (int i = 0; i < 4; ++i) {
            look.corners[2 * i] = static_cast<int32_t>(std::lround(q.corners[i].x * kSubPixels));
            look.corners[2 * i + 1] = static_cast<int32_t>(std::lround(q.corners[i].y * kSubPixels));
        }
    }
    return look;
}

void Painter::Gather(const engine::DrawList& list, int w, int h) {
    now_.clear();
    for (const engine::DrawItem& item : list.items) {
        const engine::Sprite* s = item.sprite;
        if ((!s && !item.text) || item.color.a <= 0) continue;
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
        // Shrunk to nothing (a card about to pop up, in its first frame): nothing of it is drawn, so
        // its picture need not be read yet.
        if (Flat(q)) continue;
        const Look look = LookOf(q, w, h);
        // Snapped copies and smooth edges reach a little past the quad's own corners.
        const int x0 = static_cast<int>(std::floor(minX)) - kMarginPixels;
        const int y0 = static_cast<int>(std::floor(minY)) - kMarginPixels;
        const int x1 = static_cast<int>(std::ceil(maxX)) + kMarginPixels;
        const int y1 = static_cast<int>(std::ceil(maxY)) + kMarginPixels;
        SDL_Rect box{x0, y0, x1 - x0, y1 - y0};
        if (look.kind == Look::Kind::Tilted) {
            // A turned copy's box may reach a pixel or so past the quad's own.
            const SDL_Rect copy{look.corners[0], look.corners[1], look.corners[2], look.corners[3]};
            SDL_UnionRect(&box, &copy, &box);
        }
        now_.push_back({q, look, box});
    }
}

namespace {

bool Touch(const SDL_Rect& a, const SDL_Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

SDL_Rect Union(const SDL_Rect& a, const SDL_Rect& b) {
    const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    const int x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
    return {x0, y0, x1 - x0, y1 - y0};
}

long long Area(const SDL_Rect& a) { return static_cast<long long>(a.w) * a.h; }

}  // namespace

bool Painter::FindDamage(int w, int h) {
    damage_.clear();
    // The same pictures at the same places in the same order: nothing to draw.
    if (now_.size() == last_.size() &&
        std::equal(now_.begin(), now_.end(), last_.begin(), [](const Mark& a, const Mark& b) { return a.look == b.look; }))
        return true;

    // What came, went or moved damages where it is and where it was. Pictures that are in both
    // frames are matched by their looks, duplicates by count.
    std::unordered_map<Look, int, LookHash> counts;
    counts.reserve(last_.size());
    for (const Mark& m : last_) ++counts[m.look];
    std::vector<const Look*> keptNow, keptLast;
    for (Mark& m : now_) {
        auto it = counts.find(m.look);
        if (it != counts.end() && it->second > 0) {
            --it->second;
            keptNow.push_back(&m.look);
        } else {
            damage_.push_back(m.box);
        }
    }
    for (const Mark& m : last_) {
        auto it = counts.find(m.look);
        if (it != counts.end() && it->second > 0) {
            --it->second;
            damage_.push_back(m.box);
        } else {
            keptLast.push_back(&m.look);
        }
    }
    // Kept pictures that changed places in the drawing order (one put above another without
    // moving): which of them overlap is not worth working out, the whole screen is drawn.
    if (!std::equal(keptNow.begin(), keptNow.end(), keptLast.begin(), keptLast.end(),
                    [](const Look* a, const Look* b) { return *a == *b; }))
        return false;

    const SDL_Rect screen{0, 0, w, h};
    for (SDL_Rect& r : damage_) SDL_IntersectRect(&r, &screen, &r);
    damage_.erase(std::remove_if(damage_.begin(), damage_.end(), [](const SDL_Rect& r) { return r.w <= 0 || r.h <= 0; }),
                  damage_.end());
    // Overlapping rectangles become one, so that no pixel is drawn twice.
    auto absorb = [&](size_t i) {
        for (size_t j = 0; j < damage_.size();) {
            if (j != i && Touch(damage_[i], damage_[j])) {
                damage_[i] = Union(damage_[i], damage_[j]);
                damage_.erase(damage_.begin() + static_cast<long>(j));
                if (j < i) --i;
                j = 0;  // grown, it may reach ones already passed
            } else {
                ++j;
            }
        }
        return i;
    };
    for (size_t i = 0; i < damage_.size(); ++i) i = absorb(i);
    // Many small changes all over the screen (confetti, stars): the two rectangles whose union
    // adds the least new area become one, until few are left.
    while (damage_.size() > kMostRectangles) {
        size_t bi = 0, bj = 1;
        long long least = -1;
        for (size_t i = 0; i < damage_.size(); ++i)
            for (size_t j = i + 1; j < damage_.size(); ++j) {
                const long long added = Area(Union(damage_[i], damage_[j])) - Area(damage_[i]) - Area(damage_[j]);
                if (least < 0 || added < least) least = added, bi = i, bj = j;
            }
        damage_[bi] = Union(damage_[bi], damage_[bj]);
        damage_.erase(damage_.begin() + static_cast<long>(bj));
        absorb(bi);
    }
    long long area = 0;
    for (const SDL_Rect& r : damage_) area += Area(r);
    // Past about half the screen one pass over all of it is cheaper than several over parts.
    return area * 2 <= Area(screen);
}

const std::vector<SDL_Rect>& Painter::Paint(const engine::DrawList& list, int w, int h) {
    Gather(list, w, h);
    const SDL_Color bg{Byte(list.background.r), Byte(list.background.g), Byte(list.background.b), 255};
    const bool sameScreen = !invalid_ && w == width_ && h == height_ && bg.r == background_.r &&
                            bg.g == background_.g && bg.b == background_.b;
    const bool partial = sameScreen && FindDamage(w, h);
    // Only the software renderer keeps what it drew; a graphics device's next frame starts blank.
    if (!partial || (!software_ && !damage_.empty())) damage_.assign(1, SDL_Rect{0, 0, w, h});
    invalid_ = false;
    width_ = w;
    height_ = h;
    background_ = bg;
    std::swap(now_, last_);
    if (damage_.empty()) return damage_;

    // What is on screen: its pictures are made ready before anything is drawn.
    wanted_.clear();
    const float screenPerUnit = list.orthoSize > 0 ? static_cast<float>(h) / (2 * list.orthoSize) : 1;
    for (const Mark& m : last_) {
        const engine::Sprite* s = m.quad.item->sprite;
        if (!s) continue;  // a line of text
        // Scaled objects are not counted: a picture is kept as fine as its sprite at full size.
        const float scale = s->pixelsPerUnit > 0 ? std::min(1.0f, screenPerUnit / s->pixelsPerUnit) : 1.0f;
        wanted_.push_back({s->ImageName(), scale});
    }
    if (textures_.Prepare(wanted_)) {
        // New pictures: their quads are looked at again, now that their sizes are known, so that
        // the next frame does not take them for moved.
        for (Mark& m : last_) m.look = LookOf(m.quad, w, h);
    }

    // The screen's own pixels, where the renderer draws into a surface that can be reached.
    SDL_Surface* screen = screen_;
    if (!screen && software_)
        if (SDL_Window* window = SDL_RenderGetWindow(renderer_)) screen = SDL_GetWindowSurface(window);
    if (screen && (screen->w != w || screen->h != h)) screen = nullptr;
    textures_.BeginCopies();
    for (const SDL_Rect& clip : damage_) {
        const bool whole = clip.x == 0 && clip.y == 0 && clip.w == w && clip.h == h;
        SDL_RenderSetClipRect(renderer_, whole ? nullptr : &clip);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, 255);
        SDL_RenderFillRect(renderer_, &clip);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        for (const Mark& m : last_) {
            if (!whole && !Touch(m.box, clip)) continue;
            DrawQuad(m.quad, clip, screen);
        }
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    textures_.EndCopies();  // sizes no longer drawn (a grow that went on) are let go
    return damage_;
}

void Painter::DrawQuad(const Quad& q, const SDL_Rect& clip, SDL_Surface* screen) {
    const engine::DrawItem& item = *q.item;
    const engine::Sprite* s = item.sprite;
    if (!s) {
        DrawTextLine(renderer_, item, q.corners);
        return;
    }
    const Textures::Entry* t = textures_.Find(s->ImageName());
    SDL_Texture* texture = t ? t->texture : nullptr;
    SDL_Color c{Byte(item.color.r), Byte(item.color.g), Byte(item.color.b), Byte(item.color.a)};
    if (!t || !t->Ready()) c = {255, 153, 255, Byte(item.color.a)};  // a missing picture: a light magenta box
    if (software_) {
        DrawRectangle(renderer_, q, *s, t, c, width_, height_, textures_, clip, screen);
        return;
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
    SDL_RenderGeometry(renderer_, texture, v, 4, indices, 6);
}

}  // namespace platform::sdl
