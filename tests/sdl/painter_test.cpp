// The window draws only where the screen changed. Whatever a frame changes, the picture it leaves
// must be the one a whole redraw of that frame gives, and a frame that changes nothing draws
// nothing. Drawn by SDL's software renderer into memory, from real picture files.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/render.h"
#include "platform/images.h"
#include "platform/sdl/draw.h"
#include "platform/sdl/textures.h"

namespace {

namespace fs = std::filesystem;
constexpr int kW = 160, kH = 100;

// A screen in memory with its own renderer, pictures and painter.
struct Screen {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGB888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    platform::sdl::Textures textures;
    platform::sdl::Painter painter;
    // `reachable`: the painter is told the surface, and copies compact pictures there itself.
    explicit Screen(const std::string& folder, bool reachable = true)
        : textures(renderer, folder, nullptr, true), painter(renderer, textures, true, reachable ? surface : nullptr) {}
    ~Screen() {
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    std::vector<Uint32> Pixels() {
        SDL_RenderFlush(renderer);
        const auto* p = static_cast<const Uint32*>(surface->pixels);
        return {p, p + kW * kH};
    }
};

// One picture placed by its bottom-left corner, in screen pixels with y up (the camera below shows
// one world unit per pixel).
struct Placed {
    const engine::Sprite* sprite;
    float x, y;
    float scale = 1;
    engine::Color color{};
    float degrees = 0;      // turned about its bottom-left corner, counter-clockwise
    bool mirrored = false;  // upside down
};

engine::DrawList List(const std::vector<Placed>& placed) {
    engine::DrawList list;
    list.cameraCenter = {kW / 2.0f, kH / 2.0f};
    list.orthoSize = kH / 2.0f;
    for (const Placed& p : placed) {
        engine::DrawItem item;
        item.sprite = p.sprite;
        const float up = p.mirrored ? -1.0f : 1.0f;
        item.toWorld = engine::Mat::TRS({p.x, p.y, 0}, engine::Quat::FromZ(p.degrees),
                                        {p.sprite->width * p.scale, up * p.sprite->height * p.scale, 1});
        item.color = p.color;
        list.items.push_back(item);
    }
    return list;
}

class PainterTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = (fs::temp_directory_path() / ("playroom-painter-" + std::to_string(::getpid()))).string();
        fs::create_directories(folder);
        // A solid block, and a ring with a see-through middle and soft alpha.
        Write("block", 30, 20, [](int, int) { return std::array<uint8_t, 4>{200, 40, 40, 255}; });
        Write("ring", 24, 24, [](int x, int y) {
            const int dx = x - 12, dy = y - 12, d = dx * dx + dy * dy;
            const uint8_t a = d < 36 ? 0 : d < 144 ? static_cast<uint8_t>(60 + d) : 0;
            return std::array<uint8_t, 4>{30, 90, static_cast<uint8_t>(4 * x), a};
        });
        block = {"block", 30, 20, 1, {0, 0}, "", 0, 0};
        ring = {"ring", 24, 24, 1, {0, 0}, "", 0, 0};
    }
    void TearDown() override { fs::remove_all(folder); }

    template <class F>
    void Write(const std::string& name, int w, int h, F pixel) {
        platform::Image img;
        img.width = w;
        img.height = h;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                for (uint8_t v : pixel(x, y)) img.rgba.push_back(v);
        ASSERT_TRUE(platform::WritePng(folder + "/" + name + ".png", img));
    }

    // Paints `frames` one after another on one screen; after each, a fresh screen paints that frame
    // whole and the two must agree to the pixel.
    void ExpectSameAsWholeRedraws(const std::vector<std::vector<Placed>>& frames) {
        Screen kept(folder);
        for (size_t f = 0; f < frames.size(); ++f) {
            const engine::DrawList list = List(frames[f]);
            kept.painter.Paint(list, kW, kH);
            Screen whole(folder);
            whole.painter.Paint(list, kW, kH);
            ASSERT_EQ(kept.Pixels(), whole.Pixels()) << "frame " << f;
        }
    }

    std::string folder;
    engine::Sprite block, ring;
};

TEST_F(PainterTest, AFrameThatChangesNothingDrawsNothing) {
    Screen screen(folder);
    const auto list = List({{&block, 10, 10}, {&ring, 50, 30}});
    EXPECT_EQ(screen.painter.Paint(list, kW, kH).size(), 1u);  // the first frame is drawn whole
    EXPECT_TRUE(screen.painter.Paint(list, kW, kH).empty());
    // Moved by less than a pixel, an unscaled picture is copied to the same whole pixels.
    EXPECT_TRUE(screen.painter.Paint(List({{&block, 10.2f, 10}, {&ring, 50, 29.9f}}), kW, kH).empty());
    screen.painter.Invalidate();  // uncovered: all of it again
    EXPECT_EQ(screen.painter.Paint(list, kW, kH).size(), 1u);
}

TEST_F(PainterTest, WhatMovesIsRedrawnWhereItWasAndWhereItIs) {
    Screen screen(folder);
    screen.painter.Paint(List({{&block, 10, 10}, {&ring, 100, 60}}), kW, kH);
    const auto& changed = screen.painter.Paint(List({{&block, 14, 10}, {&ring, 100, 60}}), kW, kH);
    ASSERT_EQ(changed.size(), 1u);  // the old and new place overlap: one rectangle
    const SDL_Rect& r = changed[0];
    // Screen y runs down: the block's 20 rows end 10 pixels above the bottom.
    EXPECT_LE(r.x, 10);
    EXPECT_GE(r.x + r.w, 44);
    EXPECT_LE(r.y, kH - 30);
    EXPECT_GE(r.y + r.h, kH - 10);
    EXPECT_LT(r.w * r.h, kW * kH / 4);  // the ring, far away, is left alone
}

TEST_F(PainterTest, KeptFramesMatchWholeRedraws) {
    const engine::Color half{1, 1, 1, 0.5f}, tinted{0.3f, 1, 0.6f, 1};
    struct Case {
        const char* what;
        std::vector<std::vector<Placed>> frames;
    };
    std::vector<Case> cases = {
        {"a piece dragged across another",
         {{{&block, 40, 30}, {&ring, 10, 30}}, {{&block, 40, 30}, {&ring, 30, 33}},
          {{&block, 40, 30}, {&ring, 52.5f, 36}}, {{&block, 40, 30}, {&ring, 90, 40}}}},
        {"a piece that goes and comes back",
         {{{&block, 40, 30}, {&ring, 50, 35}}, {{&block, 40, 30}}, {{&block, 40, 30}, {&ring, 50, 35}}}},
        {"two pieces that change places in the drawing order only",
         {{{&block, 40, 30}, {&ring, 50, 35}}, {{&ring, 50, 35}, {&block, 40, 30}}}},
        {"fading and tinting in place",
         {{{&block, 40, 30}, {&ring, 50, 35}}, {{&block, 40, 30, 1, half}, {&ring, 50, 35}},
          {{&block, 40, 30, 1, half}, {&ring, 50, 35, 1, tinted}}}},
        {"growing, then resting at a smaller size",
         {{{&block, 20, 20}, {&ring, 60, 30, 0.5f}}, {{&block, 20, 20}, {&ring, 60, 30, 1.4f}},
          {{&block, 20, 20}, {&ring, 60, 30, 2}}, {{&block, 20, 20}, {&ring, 60, 30, 2}},
          {{&block, 20, 20}, {&ring, 61, 30, 2}}, {{&block, 24, 22}, {&ring, 61, 30, 2}}}},
        {"half off the screen and back",
         {{{&block, -15, 30}, {&ring, 150, 90}}, {{&block, -5, 30}, {&ring, 140, 85}}, {{&block, 5, 30}, {&ring, 130, 80}}}},
        {"swaying a few degrees, mirrored, tinted and fading",
         {{{&block, 40, 30}, {&ring, 60, 35}}, {{&block, 40, 30, 1, {}, 2}, {&ring, 60, 35, 1, {}, -3}},
          {{&block, 40, 30, 1, {}, 2.1f}, {&ring, 60, 35, 1, tinted, -1.5f}},
          {{&block, 40, 30, 1, half, 0.5f, true}, {&ring, 60, 35, 1, tinted, 1, true}},
          {{&block, 40, 30}, {&ring, 61, 35, 1.3f, half, 40}}}},
        {"a piece in mid-turn, half off the screen",
         {{{&ring, 150, 90, 1, {}, 10}}, {{&ring, 148, 88, 1, {}, 35}}, {{&ring, 146, 86, 1, {}, 80}},
          {{&ring, 144, 84, 1, {}, 90}}}},
        {"many small moves all over the screen",
         {{{&block, 0, 0}, {&block, 130, 0}, {&block, 0, 80}, {&block, 130, 80}, {&ring, 70, 40}},
          {{&block, 2, 0}, {&block, 128, 0}, {&block, 0, 78}, {&block, 130, 82}, {&ring, 72, 40}},
          {{&block, 4, 2}, {&block, 126, 1}, {&block, 2, 76}, {&block, 128, 83}, {&ring, 74, 42}}}},
    };
    // Confetti: more small changes than the screen is redrawn in, joined into fewer rectangles.
    std::vector<std::vector<Placed>> confetti(3);
    for (int f = 0; f < 3; ++f)
        for (int i = 0; i < 40; ++i)
            confetti[f].push_back({&ring, static_cast<float>((i * 37) % 150) + 2.0f * f, static_cast<float>((i * 23) % 90) - f,
                                   0.4f, {}, 25.0f * i + 9.0f * f});
    cases.push_back({"confetti all over the screen", confetti});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ExpectSameAsWholeRedraws(c.frames);
    }
}

// A picture turned by any angle, mirrored or not, lands where the turned quad is: each pixel shows
// the picture's pixel under its middle, but along the edges, where a step of the turn or half a
// pixel of placing may fall either way.
TEST_F(PainterTest, ATurnedPictureShowsWhereItsTurnedQuadIs) {
    // Four coloured quarters: a turn the wrong way or a flip shows as whole quarters wrong.
    const std::array<uint8_t, 4> quarter[4] = {{220, 40, 40, 255}, {40, 200, 40, 255}, {40, 40, 220, 255}, {230, 200, 30, 255}};
    Write("quarters", 40, 30, [&](int x, int y) { return quarter[(x < 20 ? 0 : 1) + (y < 15 ? 0 : 2)]; });
    engine::Sprite quarters{"quarters", 40, 30, 1, {0, 0}, "", 0, 0};
    for (const float degrees : {3.0f, -7.5f, 33.0f, 128.0f})
        for (const bool mirrored : {false, true}) {
            SCOPED_TRACE(testing::Message() << degrees << " degrees" << (mirrored ? ", mirrored" : ""));
            Screen screen(folder);
            const engine::DrawList list = List({{&quarters, 80, 50, 1, {}, degrees, mirrored}});
            screen.painter.Paint(list, kW, kH);
            const std::vector<Uint32> got = screen.Pixels();
            // The quad's corners on screen: p = c0 + s (c1 - c0) + t (c3 - c0), picture rows from the top.
            const engine::DrawItem& item = list.items[0];
            engine::Vec2 c[4];
            const float unit[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
            for (int i = 0; i < 4; ++i)
                c[i] = list.WorldToScreen(item.toWorld.Point({unit[i][0], unit[i][1], 0}).xy(), kW, kH);
            const float ax = c[1].x - c[0].x, ay = c[1].y - c[0].y, ux = c[3].x - c[0].x, uy = c[3].y - c[0].y;
            const float det = ax * uy - ay * ux;
            const Uint32 behind = got[0] & 0xFFFFFF;  // a corner, far from the picture
            long wrong = 0, inside = 0;
            for (int y = 0; y < kH; ++y)
                for (int x = 0; x < kW; ++x) {
                    const float px = x + 0.5f - c[0].x, py = y + 0.5f - c[0].y;
                    const float sx = (px * uy - py * ux) / det, ty = (ax * py - ay * px) / det;
                    Uint32 want = behind;
                    if (sx >= 0 && sx < 1 && ty >= 0 && ty < 1) {
                        const auto& q = quarter[(sx < 0.5f ? 0 : 1) + (1 - ty < 0.5f ? 0 : 2)];
                        want = Uint32{q[0]} << 16 | Uint32{q[1]} << 8 | q[2];
                        ++inside;
                    }
                    wrong += (got[static_cast<size_t>(y * kW + x)] & 0xFFFFFF) != want;
                }
            EXPECT_GT(inside, 1100);  // all of it on the screen
            EXPECT_LT(wrong, inside / 10) << "of " << inside;  // the rim and the quarters' seams
        }
}

// A backdrop big enough to be kept in the compact layout is copied to the screen in our own code,
// unscaled or from a copy at another size: the same pixels as the renderer's own copy.
TEST_F(PainterTest, ACompactBackdropLooksAsTheRendererDrawsIt) {
    Write("backdrop", 1100, 1000, [](int x, int y) {
        return std::array<uint8_t, 4>{static_cast<uint8_t>(x * 7), static_cast<uint8_t>(y * 3 + x), static_cast<uint8_t>(x ^ y), 255};
    });
    engine::Sprite backdrop{"backdrop", 1100, 1000, 1, {0, 0}, "", 0, 0};
    for (const float scale : {1.0f, 1.013f}) {
        SCOPED_TRACE(testing::Message() << "scale " << scale);
        const auto list = List({{&backdrop, -300.5f, -420, scale}, {&ring, 50, 35}});
        Screen own(folder), theirs(folder, false);
        own.painter.Paint(list, kW, kH);
        theirs.painter.Paint(list, kW, kH);
        EXPECT_EQ(own.Pixels(), theirs.Pixels());
    }
}

// A backdrop drawn only at one other size keeps just its copy at that size; drawn any other way
// (moved, at its own size) it is read again from its file and kept from then on. Every frame looks
// as a whole redraw of it does.
TEST_F(PainterTest, ABackdropDrawnAtOneSizeKeepsOnlyItsCopy) {
    Write("backdrop", 1100, 1000, [](int x, int y) {
        return std::array<uint8_t, 4>{static_cast<uint8_t>(x * 7), static_cast<uint8_t>(y * 3 + x), static_cast<uint8_t>(x ^ y), 255};
    });
    engine::Sprite backdrop{"backdrop", 1100, 1000, 1, {0, 0}, "", 0, 0};
    const std::vector<std::vector<Placed>> frames = {
        {{&backdrop, -300.5f, -420, 1.013f}, {&ring, 50, 35}},
        {{&backdrop, -300.5f, -420, 1.013f}, {&ring, 60, 30}},  // a piece moves over it
        {{&backdrop, -290.5f, -420, 1.013f}, {&ring, 60, 30}},  // the backdrop itself moves
        {{&backdrop, -290.5f, -420, 1}, {&ring, 60, 30}},
        {{&backdrop, -300.5f, -420, 1.013f}, {&ring, 60, 30}},
    };
    Screen kept(folder);
    const bool standsIn[] = {true, true, false, false, false};
    for (size_t f = 0; f < frames.size(); ++f) {
        SCOPED_TRACE(testing::Message() << "frame " << f);
        const engine::DrawList list = List(frames[f]);
        kept.painter.Paint(list, kW, kH);
        const auto* e = kept.textures.Find("backdrop");
        ASSERT_TRUE(e && e->Ready());
        EXPECT_EQ(e->texture == nullptr, standsIn[f]);
        Screen whole(folder, false);
        whole.painter.Paint(list, kW, kH);
        EXPECT_EQ(kept.Pixels(), whole.Pixels());
    }
}

// A picture that keeps turning (a spin) or growing gets a copy for each step or size; the copies
// stay within their bytes, and those of a picture no longer drawn go.
TEST_F(PainterTest, CopiesOfAPictureThatKeepsChangingStayWithinTheirBytes) {
    Write("big", 600, 500, [](int x, int y) { return std::array<uint8_t, 4>{static_cast<uint8_t>(x), static_cast<uint8_t>(y), 90, 255}; });
    engine::Sprite big{"big", 600, 500, 1, {0, 0}, "", 0, 0};
    Screen screen(folder);
    size_t most = 0;
    for (int f = 0; f < 60; ++f) {
        screen.painter.Paint(List({{&big, 0, 0, 0.2f + 0.01f * f, {}, 1 + 2.5f * f}}), kW, kH);  // never a whole quarter
        most = std::max(most, screen.textures.CopyBytes());
    }
    EXPECT_GT(most, 0u);
    EXPECT_LE(most, platform::sdl::Textures::kMostCopyBytes);
    screen.painter.Paint(List({{&block, 10, 10}}), kW, kH);
    EXPECT_LE(screen.textures.CopyBytes(), platform::sdl::Textures::kMostIdleCopyBytes);
}

// A picture growing past the screen's edge (a board popping in) shows more of itself in every
// frame: each size is let go once drawn, however the edge cuts it.
TEST_F(PainterTest, APictureGrowingPastTheEdgeHoldsNoCopyOfItsSizes) {
    Screen screen(folder);
    for (int f = 0; f < 8; ++f) {
        screen.painter.Paint(List({{&ring, 140, 80, 1.1f + 0.15f * f}}), kW, kH);
        if (f >= 2) EXPECT_EQ(screen.textures.CopyBytes(), 0u) << "frame " << f;
    }
    ExpectSameAsWholeRedraws({{{&ring, 140, 80, 1.1f}}, {{&ring, 140, 80, 1.3f}}, {{&ring, 140, 80, 1.5f}}});
}

// A card that pops up starts at no size at all: until it has some, its picture is not read (the
// very first start's card is big), and it then comes in as a whole redraw draws it.
TEST_F(PainterTest, APictureShrunkToNothingIsNotReadUntilItGrows) {
    Screen screen(folder);
    screen.painter.Paint(List({{&ring, 50, 30}, {&block, 40, 40, 0}}), kW, kH);
    EXPECT_EQ(screen.textures.Find("block"), nullptr);
    EXPECT_NE(screen.textures.Find("ring"), nullptr);
    ExpectSameAsWholeRedraws({{{&ring, 50, 30}, {&block, 40, 40, 0}}, {{&ring, 50, 30}, {&block, 40, 40, 0.05f}},
                              {{&ring, 50, 30}, {&block, 40, 40, 0.6f}}, {{&ring, 50, 30}, {&block, 40, 40, 0}}});
}

// A see-through veil over the whole screen is laid on in the painter's own code where it reaches
// the screen's pixels: byte for byte what the renderer's own blend gives, over a whole frame and
// over the part a later frame redraws, and where the veil ends on the screen.
TEST_F(PainterTest, AVeilLooksAsTheRendererBlendsIt) {
    const engine::Color dusk{0.03f, 0.066f, 0.16f, 0.6f}, rose{1, 0.5f, 0.7f, 0.35f};
    const std::vector<std::vector<Placed>> frames = {
        {{&ring, 50, 30}, {&block, -100, -100, 20, dusk}},
        {{&ring, 54, 30}, {&block, -100, -100, 20, dusk}},
        {{&ring, 54, 30}, {&block, 20, 10, 2, rose}, {&block, -100, -100, 20, dusk}},
    };
    Screen own(folder), renderers(folder, false);
    for (size_t f = 0; f < frames.size(); ++f) {
        const engine::DrawList list = List(frames[f]);
        own.painter.Paint(list, kW, kH);
        renderers.painter.Paint(list, kW, kH);
        ASSERT_EQ(own.Pixels(), renderers.Pixels()) << "frame " << f;
    }
}

TEST_F(PainterTest, AMissingPictureIsALightMagentaBoxAndNoCrash) {
    engine::Sprite lost{"lost", 10, 10, 1, {0, 0}, "", 0, 0};
    Screen screen(folder);
    screen.painter.Paint(List({{&lost, 20, 20}}), kW, kH);
    const Uint32 inside = screen.Pixels()[static_cast<size_t>((kH - 25) * kW + 25)];
    EXPECT_EQ(inside & 0xFFFFFF, 0xFF99FFu);
}

// A backdrop's edge row drawn on far past the screen, as the scenery beyond a backdrop is: one
// pixel of picture stretched a thousand times, of which only a part shows, still paints it.
TEST_F(PainterTest, AOnePixelEdgeStretchedFarPastTheScreenStillShows) {
    // Stripes, so that the picture is not drawn as a plain fill.
    Write("stripes", 30, 10, [](int x, int) { return std::array<uint8_t, 4>{static_cast<uint8_t>(8 * x), 100, 50, 255}; });
    engine::Sprite edge{"stripes_edge", 30, 1, 1, {0, 0}, "stripes", 0, 5};
    Screen screen(folder);
    engine::DrawList list = List({{&edge, 20, 30}});
    list.items[0].toWorld = engine::Mat::TRS({20, 30, 0}, engine::Quat::Identity(), {60, 1000, 1});
    screen.painter.Paint(list, kW, kH);
    const Uint32 inside = screen.Pixels()[static_cast<size_t>((kH - 60) * kW + 40)];
    EXPECT_EQ((inside >> 8) & 0xFF, 100u);  // the stripes' green, not the black behind
}

}  // namespace
