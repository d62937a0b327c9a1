// Software screenshots: where a sprite lands, which part of its picture it shows, tint and blending.
#include <gtest/gtest.h>

#include "engine/services.h"
#include "platform/headless/raster.h"
#include "platform/images.h"
#include "support/harness.h"

using engine::Color;
using engine::DrawItem;
using engine::DrawList;
using engine::Mat;
using engine::Sprite;
using platform::Image;

namespace {

struct Rgb {
    int r, g, b;
};

// A 4 x 2 picture: the left half of the top row red, the right half green; the bottom row blue,
// then a see-through white.
Image Sheet() {
    Image img;
    img.width = 4;
    img.height = 2;
    const uint8_t px[8][4] = {{255, 0, 0, 255},   {255, 0, 0, 255},   {0, 255, 0, 255}, {0, 255, 0, 255},
                              {0, 0, 255, 255},   {0, 0, 255, 255},   {255, 255, 255, 0}, {255, 255, 255, 0}};
    for (auto& p : px) img.rgba.insert(img.rgba.end(), p, p + 4);
    return img;
}

struct RasterFixture : ::testing::Test {
    testsupport::TempDir dir;
    testsupport::CaptureLog log;
    std::unique_ptr<platform::ImageCache> cache;
    DrawList list;
    std::deque<Sprite> sprites;
    Image shot;

    void SetUp() override {
        ASSERT_TRUE(platform::WritePng(dir.path() + "/sheet.png", Sheet()));
        cache = std::make_unique<platform::ImageCache>(dir.path(), &log);
        // 100 x 100 screen showing world x and y from -5 to 5.
        list.orthoSize = 5;
        list.background = {0, 0, 0, 1};
    }
    // A sprite of the given part of the sheet, stretched over the world box [x0,x1] x [y0,y1].
    void Add(const std::string& image, float sx, float sy, float sw, float sh, float x0, float y0, float x1, float y1,
             Color c = {}) {
        Sprite s;
        s.name = image + std::to_string(sprites.size());
        s.image = image;
        s.x = sx;
        s.y = sy;
        s.width = sw;
        s.height = sh;
        sprites.push_back(s);
        DrawItem it;
        it.sprite = &sprites.back();
        it.toWorld.m[0][0] = x1 - x0;
        it.toWorld.m[1][1] = y1 - y0;
        it.toWorld.t = {x0, y0, 0};
        it.color = c;
        list.items.push_back(it);
    }
    Rgb At(int x, int y) const {
        const uint8_t* p = &shot.rgba[(static_cast<size_t>(y) * 100 + static_cast<size_t>(x)) * 4];
        return {p[0], p[1], p[2]};
    }
    void Shoot() { shot = platform::Rasterize(list, 100, 100, *cache); }
};

void ExpectNear(Rgb got, Rgb want, const char* where) {
    EXPECT_NEAR(got.r, want.r, 2) << where;
    EXPECT_NEAR(got.g, want.g, 2) << where;
    EXPECT_NEAR(got.b, want.b, 2) << where;
}

}  // namespace

TEST_F(RasterFixture, WholePictureKeepsItsOrientation) {
    Add("sheet", 0, 0, 4, 2, -5, -5, 5, 5);  // the whole screen
    Shoot();
    ASSERT_EQ(shot.width, 100);
    ExpectNear(At(10, 10), {255, 0, 0}, "top left is the picture's top left");
    ExpectNear(At(90, 10), {0, 255, 0}, "top right");
    ExpectNear(At(10, 90), {0, 0, 255}, "bottom left");
    ExpectNear(At(90, 90), {0, 0, 0}, "see-through corner shows the background");
}

TEST_F(RasterFixture, SpriteShowsOnlyItsRectangleOfTheSheet) {
    // The green top-right 2 x 1 part, in the right half of the screen's upper half.
    Add("sheet", 2, 0, 2, 1, 0, 0, 5, 5);
    Shoot();
    ExpectNear(At(51, 1), {0, 255, 0}, "edge of the rectangle does not bleed red");
    ExpectNear(At(75, 25), {0, 255, 0}, "inside");
    ExpectNear(At(98, 48), {0, 255, 0}, "edge of the rectangle does not bleed blue");
    ExpectNear(At(25, 25), {0, 0, 0}, "outside the quad");
    ExpectNear(At(75, 75), {0, 0, 0}, "outside the quad");
}

TEST_F(RasterFixture, TintAlphaAndOrderBlendBackToFront) {
    Add("sheet", 0, 0, 2, 1, -5, -5, 5, 5);                      // red everywhere
    Add("sheet", 2, 0, 2, 1, -5, -5, 0, 5, {1, 1, 1, 0.5f});     // half-see-through green on the left
    Add("sheet", 0, 1, 2, 1, 0, -5, 5, 5, {0.5f, 0.5f, 0.5f, 1}); // darkened blue on the right
    Shoot();
    ExpectNear(At(25, 50), {128, 128, 0}, "green over red at half alpha");
    ExpectNear(At(75, 50), {0, 0, 128}, "tinted blue covers red");
}

TEST_F(RasterFixture, MissingPictureIsAMagentaBoxReportedOnce) {
    Add("nowhere", 0, 0, 10, 10, -5, -5, 0, 0);
    Add("nowhere", 0, 0, 10, 10, 0, 0, 5, 5);
    Shoot();
    Shoot();
    ExpectNear(At(25, 75), {255, 153, 255}, "missing picture");
    ExpectNear(At(75, 25), {255, 153, 255}, "missing picture");
    ExpectNear(At(75, 75), {0, 0, 0}, "background");
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_NE(log.errors[0].find("nowhere"), std::string::npos);
}

TEST_F(RasterFixture, RotatedAndDegenerateQuads) {
    // A quarter turn counter-clockwise: the picture's top (red, green) now faces left.
    Add("sheet", 0, 0, 4, 2, -5, -5, 5, 5);
    Mat& m = list.items.back().toWorld;
    m = Mat::TRS({5, -5, 0}, engine::Quat::FromZ(90), {10, 10, 1});
    Add("sheet", 0, 0, 4, 2, 0, 0, 0, 0);  // zero size: nothing, and no crash
    Shoot();
    ExpectNear(At(10, 90), {255, 0, 0}, "picture's top left went to the bottom left");
    ExpectNear(At(10, 10), {0, 255, 0}, "picture's top right went to the top left");
    ExpectNear(At(90, 90), {0, 0, 255}, "picture's bottom left went to the bottom right");
}
