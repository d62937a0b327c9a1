// Controls pinned to the screen's corners, cards that fit the screen, and the picture that asks
// for an upright phone to be turned.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input.h"
#include "engine/render.h"
#include "framework/ScreenLayout.h"
#include "framework/TurnDevice.h"
#include "support/harness.h"

using engine::Vec2;
using engine::Vec3;
using testsupport::TestWorld;

namespace {

// The screen pixel of a world point, through the main camera.
Vec2 Pixel(TestWorld& t, Vec3 p) { return t.world().MainCamera()->WorldToScreen(p); }
// How many pixels one local unit of the object spans on the screen.
float PixelsPerUnit(TestWorld& t, const engine::GameObject& o) {
    return o.LossyScale().y * static_cast<float>(t.world().screenHeight()) / (2 * t.camera->orthographicSize);
}

}  // namespace

TEST(ScreenPin, KeepsItsCornerAndItsSizeOnTheGlassWhateverTheCameraDoes) {
    struct Case {
        const char* name;
        int w, h;
        float cameraSize, pixelsPerPoint;
        engine::SafeInsets safe;
        Vec2 expectAt;     // pixels
        float expectSize;  // pixels per local unit
    };
    // A control 2 units tall pinned 50 points in from the top-left corner, 40 points tall.
    const Case cases[] = {
        {"desktop", 1920, 1080, 5, 1, {}, {50, 50}, 20},
        {"the camera shows more", 1920, 1080, 12, 1, {}, {50, 50}, 20},
        {"twice the pixels per point", 2048, 1536, 5, 2, {}, {100, 100}, 40},
        {"inside a notch", 2340, 1080, 5, 3, {120, 0, 0, 30}, {270, 150}, 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestWorld t;
        t.world().SetScreenSize(c.w, c.h);
        t.world().SetScreenMetrics({c.pixelsPerPoint, c.safe});
        t.camera->orthographicSize = c.cameraSize;
        t.camera->gameObject().localPosition = {3, -2, -10};
        auto& o = t.Create("Home");
        auto& pin = o.Add<ScreenPin>();
        pin.Anchor = {0, 0};
        pin.Offset = {50, 50};
        pin.PointsPerUnit = 20;
        t.Step();
        Vec2 at = Pixel(t, o.Position());
        EXPECT_NEAR(at.x, c.expectAt.x, 0.01);
        EXPECT_NEAR(at.y, c.expectAt.y, 0.01);
        EXPECT_NEAR(PixelsPerUnit(t, o), c.expectSize, 0.01);
    }
}

TEST(ScreenPin, FollowsATurnedScreenAndAMovedCameraAtOnce) {
    TestWorld t;
    auto& o = t.Create("Gear");
    auto& pin = o.Add<ScreenPin>();
    pin.Anchor = {1, 0};
    pin.Offset = {-40, 40};
    t.Step();
    t.world().SetScreenSize(1080, 1920);
    t.camera->orthographicSize = 9;
    t.Step();
    Vec2 at = Pixel(t, o.Position());
    EXPECT_NEAR(at.x, 1040, 0.01);
    EXPECT_NEAR(at.y, 40, 0.01);
    t.camera->gameObject().localPosition = {4, 1, -10};
    t.Step();
    at = Pixel(t, o.Position());
    EXPECT_NEAR(at.x, 1040, 0.01);
    EXPECT_NEAR(at.y, 40, 0.01);
}

TEST(ScreenPin, AGroupTooBigForTheScreenShrinksUntilItFits) {
    // A gear with its card below it: 400 x 500 points hanging from the top-right corner.
    TestWorld t;
    t.world().SetScreenSize(800, 400);
    auto& o = t.Create("Settings");
    auto& pin = o.Add<ScreenPin>();
    pin.Anchor = {1, 0};
    pin.BoxMin = {-400, -500};
    pin.BoxMax = {0, 0};
    t.Step();
    EXPECT_NEAR(PixelsPerUnit(t, o), 0.8f, 1e-4);  // 500 points into 400 pixels
    Vec2 corner = Pixel(t, o.WorldMatrix().Point({-400, -500, 0}));
    EXPECT_NEAR(corner.x, 480, 0.01);
    EXPECT_NEAR(corner.y, 400, 0.01);
}

TEST(ScreenFit, ACardScalesDownToFitAndNeverUp) {
    struct Case {
        const char* name;
        int w, h;
        float expect;
    };
    // A card 1400 x 900 units with controls out to 700 x 460, under a camera of size 540.
    const Case cases[] = {
        {"fits as it is", 1920, 1080, 1},
        {"a tablet held upright", 1536, 2048, (1536 * 540.0f * 2 / 2048 - 32 * 540.0f * 2 / 2048) / 1400},
        {"a small wide screen", 2340, 1080, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestWorld t;
        t.world().SetScreenSize(c.w, c.h);
        t.camera->orthographicSize = 540;
        auto& o = t.Create("Block");
        auto& fit = o.Add<ScreenFit>();
        fit.Half = {700, 460};
        fit.MarginPoints = 16;
        t.Step();
        EXPECT_NEAR(o.localScale.x, c.expect, 1e-3);
        Vec2 mid = Pixel(t, o.Position());
        EXPECT_NEAR(mid.x, c.w / 2.0f, 0.01);
        EXPECT_NEAR(mid.y, c.h / 2.0f, 0.01);
    }
}

namespace {

struct Turning {
    TestWorld t;
    TurnDevice* turn = nullptr;
    engine::GameObject* picture = nullptr;
    std::vector<std::string> moments;

    explicit Turning(int w, int h) {
        t.world().SetScreenSize(w, h);
        t.world().SetMomentListener([this](std::string_view m) { moments.emplace_back(m); });
        auto& holder = t.Create("TurnDevice");
        picture = &t.Create("Picture", &holder);
        turn = &holder.Add<TurnDevice>();
        turn->_picture = picture;
        t.Step();
    }
};

}  // namespace

TEST(TurnDevice, OnlyPortraitScreensNarrowerThanTenBySixteenMustTurn) {
    struct Case {
        int w, h;
        bool turn;
    };
    const Case cases[] = {{1080, 1920, true}, {1080, 2340, true}, {999, 1600, true}, {1000, 1600, false},
                          {1536, 2048, false}, {1920, 1080, false}, {2340, 1080, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        Turning s(c.w, c.h);
        EXPECT_EQ(s.turn->showing(), c.turn);
        EXPECT_EQ(s.picture->activeSelf(), c.turn);
        EXPECT_EQ(s.moments, c.turn ? std::vector<std::string>{"turn device"} : std::vector<std::string>{});
        EXPECT_FLOAT_EQ(s.t.world().time().timeScale, c.turn ? 0 : 1);
    }
}

TEST(TurnDevice, TheGameWaitsBehindThePictureAndGoesOnWhenTurned) {
    Turning s(1920, 1080);
    s.t.world().SetScreenSize(1080, 1920);
    s.t.Step();
    ASSERT_TRUE(s.turn->showing());
    // No finger gets through while the picture shows.
    s.t.world().input().PointerDown(3, {500, 500});
    s.t.Step();
    EXPECT_EQ(s.t.world().input().touchCount(), 0);
    s.t.StepSeconds(2);
    EXPECT_NEAR(s.t.world().time().deltaTime, 0, 1e-9) << "time stands still";

    s.t.world().SetScreenSize(1920, 1080);
    s.t.Step();
    EXPECT_FALSE(s.turn->showing());
    EXPECT_FALSE(s.picture->activeSelf());
    EXPECT_FLOAT_EQ(s.t.world().time().timeScale, 1);
    s.t.Step();
    EXPECT_GT(s.t.world().time().deltaTime, 0);
    // The finger that was down behind the picture is forgotten; a new one plays.
    s.t.world().input().PointerUp(3, {500, 500});
    s.t.Step();
    EXPECT_EQ(s.t.world().input().touchCount(), 0);
    s.t.world().input().PointerDown(4, {600, 600});
    s.t.Step();
    EXPECT_EQ(s.t.world().input().touchCount(), 1);
}
