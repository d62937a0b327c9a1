// The draw list drawn with the window's renderer, only where the screen changed.
#pragma once

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/render.h"
#include "platform/sdl/textures.h"

namespace platform::sdl {

struct Quad {
    const engine::DrawItem* item;
    engine::Vec2 corners[4];  // screen pixels of the unit square's (0,0), (1,0), (1,1), (0,1)
};

// Draws the draw list frame after frame. A frame that shows the same pictures at the same places
// draws nothing; otherwise the software renderer, which keeps what it drew, redraws only the
// rectangles where pictures came, went or moved (or the whole screen, when that is cheaper); a
// graphics device redraws the whole screen.
class Painter {
public:
    // `software`: SDL's software renderer, which draws each quad as a turned rectangle. `screen`:
    // the surface it draws into, when it was made for one (a window's is found by itself); opaque
    // compact pictures are copied there in our own code.
    Painter(SDL_Renderer* r, Textures& textures, bool software, SDL_Surface* screen = nullptr);

    // Draws what changed since the last frame and returns where, in screen pixels: empty when the
    // screen is as it was, and nothing needs to be shown.
    const std::vector<SDL_Rect>& Paint(const engine::DrawList& list, int w, int h);

    // The next frame is drawn whole (the window was uncovered, or its surface made anew).
    void Invalidate() { invalid_ = true; }

private:
    static constexpr int kSubPixels = 16;     // positions compared to a sixteenth of a pixel
    static constexpr int kMarginPixels = 2;   // how far a drawn quad may reach past its corners
    static constexpr size_t kMostRectangles = 24;  // more are joined, those that add least first

    // What a quad looks like on screen: equal looks draw equal pixels.
    struct Look {
        // Sub: corners in sixteenths of a pixel. Snapped: copied unscaled, corners[0..3] its
        // rectangle. Scaled: drawn from a copy at another size, corners[0..3] where in whole
        // pixels and [4..7] what part of its texture. Tilted: drawn from a copy turned in steps,
        // corners[0..3] where, [4..7] its size, steps and mirroring (Textures::Tilt).
        enum class Kind : uint8_t { Sub, Snapped, Scaled, Tilted } kind = Kind::Sub;
        const engine::Sprite* sprite = nullptr;
        size_t text = 0;  // a line of text: a hash of what it says
        SDL_Color color{};
        int32_t corners[8] = {};
        bool operator==(const Look& o) const {
            return kind == o.kind && sprite == o.sprite && text == o.text && color.r == o.color.r &&
                   color.g == o.color.g && color.b == o.color.b && color.a == o.color.a &&
                   std::equal(corners, corners + 8, o.corners);
        }
    };
    struct LookHash {
        size_t operator()(const Look& l) const {
            size_t h = std::hash<const void*>()(l.sprite) ^ l.text ^ static_cast<size_t>(l.kind);
            auto mix = [&](uint64_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); };
            mix((uint64_t{l.color.r} << 24) | (uint64_t{l.color.g} << 16) | (uint64_t{l.color.b} << 8) | l.color.a);
            for (int32_t c : l.corners) mix(static_cast<uint32_t>(c));
            return h;
        }
    };
    struct Mark {
        Quad quad;
        Look look;
        SDL_Rect box;  // the screen pixels it may touch
    };

    Look LookOf(const Quad& q, int w, int h) const;
    void Gather(const engine::DrawList& list, int w, int h);
    // Fills damage_ with where this frame differs from the last; false when the whole screen is
    // better drawn.
    bool FindDamage(int w, int h);
    void DrawQuad(const Quad& q, const SDL_Rect& clip, SDL_Surface* screen);

    SDL_Renderer* renderer_;
    Textures& textures_;
    bool software_;
    SDL_Surface* screen_;
    bool invalid_ = true;
    int width_ = 0, height_ = 0;
    SDL_Color background_{};
    std::vector<Mark> now_, last_;  // the frame being drawn and the one before it
    std::vector<SDL_Rect> damage_;
    std::vector<Textures::Want> wanted_;
};

}  // namespace platform::sdl
