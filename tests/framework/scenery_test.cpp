// Fitting the camera to the screen and drifting clouds.
#include <gtest/gtest.h>

#include "engine/render.h"
#include "framework/CameraManager.h"
#include "framework/CloudMovement.h"
#include "support/harness.h"

using engine::Vec3;
using testsupport::TestWorld;
using Aligning = CameraManager::Aligning;

namespace {

// A 20 x 10 backdrop centred under the camera, framed on a screen of the given size.
struct Framing {
    TestWorld t;
    CameraManager* manager = nullptr;

    Framing(int screenW, int screenH, float presetSize, Aligning align, engine::Vec2 areaMin = {},
            engine::Vec2 areaMax = {}) {
        t.world().SetScreenSize(screenW, screenH);
        engine::Sprite picture;
        picture.name = "backdrop";
        picture.width = 2000;
        picture.height = 1000;
        picture.pixelsPerUnit = 100;
        const engine::Sprite& backdrop = t.sprites.Add(picture);
        auto& b = t.Create("Backdrop");
        auto& r = b.Add<engine::SpriteRenderer>();
        r.sprite = &backdrop;
        t.camera->orthographicSize = presetSize;
        manager = &t.Create("Framing").Add<CameraManager>();
        manager->_cameraBounds = &r;
        manager->_camera = t.camera;
        manager->_alligning = align;
        manager->PlayAreaMin = areaMin;
        manager->PlayAreaMax = areaMax;
        t.Step();
    }
    float size() const { return t.camera->orthographicSize; }
    Vec3 at() const { return t.camera->gameObject().Position(); }
};

}  // namespace

TEST(CameraFraming, BackdropCoversTheScreen) {
    struct Case {
        const char* name;
        int w, h;
        float preset, expected;
    };
    const Case cases[] = {
        {"2:1, height fills", 2000, 1000, 5, 5},
        {"4:3, height fills", 1600, 1200, 5, 5},
        {"2.2:1, width fills", 2200, 1000, 5, 10 / 2.2f},
        {"preset larger than the backdrop", 2000, 1000, 6, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Framing f(c.w, c.h, c.preset, Aligning::None);
        EXPECT_NEAR(f.size(), c.expected, 1e-4);
        EXPECT_EQ(f.at(), (Vec3{0, 0, -10}));
    }
}

TEST(CameraFraming, AlignmentKeepsTheChosenEdgeInView) {
    struct Case {
        Aligning align;
        int w, h;
        float preset, dy;
    };
    // On 2.2:1 the view is 0.4545 lower than the backdrop; with preset 6 on 4:3 it is 2.5 taller.
    const float gap = 5 - 10 / 2.2f;
    const Case cases[] = {
        {Aligning::Upper, 2200, 1000, 5, gap},   {Aligning::Bottom, 2200, 1000, 5, -gap},
        {Aligning::Center, 2200, 1000, 5, 0},    {Aligning::None, 2200, 1000, 5, 0},
        {Aligning::Upper, 1600, 1200, 6, 2.5f},  {Aligning::Bottom, 1600, 1200, 6, -2.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.align));
        SCOPED_TRACE(c.preset);
        Framing f(c.w, c.h, c.preset, c.align);
        EXPECT_NEAR(f.at().y, c.dy, 1e-4);
        EXPECT_FLOAT_EQ(f.at().x, 0);
        EXPECT_FLOAT_EQ(f.at().z, -10);
        EXPECT_TRUE(f.t.log.errors.empty());
    }
}

TEST(CameraFraming, UnknownAlignmentIsReportedAndLeavesTheCamera) {
    Framing f(2200, 1000, 5, static_cast<Aligning>(7));
    EXPECT_EQ(f.t.log.errors, (std::vector<std::string>{"[CameraManager.ApplyAlign] Unexpected aligning were set!"}));
    EXPECT_EQ(f.at(), (Vec3{0, 0, -10}));
    EXPECT_NEAR(f.size(), 10 / 2.2f, 1e-4);  // the fit still happened
}

TEST(Clouds, DriftAlongTheirOwnAxesAndWrapOnTheRight) {
    struct Case {
        const char* name;
        Vec3 start, dir;
        float turn;
        Vec3 after;  // after one frame of 1/60 s at speed 600: 10 units
    };
    const Case cases[] = {
        {"right, short of the edge", {1780, 5, 2}, {1, 0, 0}, 0, {1790, 5, 2}},
        {"right, reaching the edge", {1790, 5, 2}, {1, 0, 0}, 0, {-1800, 5, 2}},
        {"right, passing the edge", {1795, 5, 2}, {1, 0, 0}, 0, {-1800, 5, 2}},
        {"left, never wrapped", {-1795, 5, 2}, {-1, 0, 0}, 0, {-1805, 5, 2}},
        {"turned a quarter: drifts up", {0, 0, 0}, {1, 0, 0}, 90, {0, 10, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestWorld t;
        auto& o = t.Create("Cloud");
        o.localPosition = c.start;
        o.localRotation = engine::Quat::FromZ(c.turn);
        auto& cloud = o.Add<CloudMovement>();
        cloud._speed = 600;
        cloud._dir = c.dir;
        t.Step();
        EXPECT_NEAR(o.localPosition.x, c.after.x, 1e-2);
        EXPECT_NEAR(o.localPosition.y, c.after.y, 1e-2);
        EXPECT_FLOAT_EQ(o.localPosition.z, c.after.z);
    }
}

TEST(Clouds, DefaultDriftIsAHundredUnitsASecondToTheRight) {
    TestWorld t;
    auto& o = t.Create("Cloud");
    o.Add<CloudMovement>();
    t.StepSeconds(1);
    EXPECT_NEAR(o.localPosition.x, 100, 0.01);
    EXPECT_FLOAT_EQ(o.localPosition.y, 0);
}

TEST(Clouds, OnABeatTheyMoveTogetherAndKeepTheirPace) {
    TestWorld t;
    CloudMovement* clouds[2];
    for (int i = 0; i < 2; ++i) {
        clouds[i] = &t.Create("Cloud").Add<CloudMovement>();
        clouds[i]->_speed = i == 0 ? 12.0f : 20.0f;
        clouds[i]->StepsPerSecond = 15;
    }
    int moves = 0;
    float last = 0;
    for (int frame = 0; frame < 60; ++frame) {
        t.Step();
        const float x = clouds[0]->gameObject().localPosition.x;
        if (x != last) {
            ++moves;
            EXPECT_EQ(frame % 4, 3) << "on the beat, every fourth frame at 60 a second";
        }
        last = x;
    }
    EXPECT_EQ(moves, 15);
    EXPECT_NEAR(clouds[0]->gameObject().localPosition.x, 12, 0.01) << "a second's way in a second";
    EXPECT_NEAR(clouds[1]->gameObject().localPosition.x, 20, 0.01);
}

// With a play area: the 20 x 10 backdrop and an area of 12 x 8 around (1, 0).
TEST(CameraFraming, ThePlayAreaIsAlwaysShownAndAFramingThatShowsItIsKept) {
    struct Case {
        const char* name;
        int w, h;
        Aligning align;
        float size;
        Vec3 at;
    };
    const Case cases[] = {
        // 2:1 shows 20 x 10, area inside: the backdrop framing as it was.
        {"landscape, already shown", 2000, 1000, Aligning::Center, 5, {0, 0, -10}},
        // 3:1: the width fills (size 3.33) and cuts the area's height of 8: grows to 4.
        {"very wide", 3000, 1000, Aligning::Center, 4, {0, 0, -10}},
        // Upright 1:2: the backdrop framing shows 5 x 10; the area's width 12 needs size 12.
        {"upright", 1000, 2000, Aligning::Center, 12, {1, 0, -10}},
        // Bottom-aligned on 3:1 the camera sits 1.67 low; after growing it moves up just enough.
        {"very wide, bottom edge kept", 3000, 1000, Aligning::Bottom, 4, {0, 0, -10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Framing f(c.w, c.h, 5, c.align, {-5, -4}, {7, 4});
        EXPECT_NEAR(f.size(), c.size, 1e-4);
        EXPECT_NEAR(f.at().x, c.at.x, 1e-4);
        EXPECT_NEAR(f.at().y, c.at.y, 1e-4);
        EXPECT_FLOAT_EQ(f.at().z, -10);
    }
}

TEST(CameraFraming, AnAreaOffCentreMovesTheCameraAsLittleAsItCan) {
    // The backdrop framing on 2:1 shows y -5..5; an area up to y 6 lifts the camera by 1.
    Framing f(2000, 1000, 5, Aligning::Center, {-2, -1}, {2, 6});
    EXPECT_NEAR(f.size(), 5, 1e-4);
    EXPECT_NEAR(f.at().y, 1, 1e-4);
}

TEST(CameraFraming, TurningTheScreenFramesAgainFromTheScenesOwnCamera) {
    Framing f(2000, 1000, 5, Aligning::Center, {-5, -4}, {7, 4});
    f.t.world().SetScreenSize(1000, 2000);
    f.t.Step();
    EXPECT_NEAR(f.size(), 12, 1e-4);
    EXPECT_NEAR(f.at().x, 1, 1e-4);
    // Back sideways: exactly the first framing, not one built on the upright one.
    f.t.world().SetScreenSize(2000, 1000);
    f.t.Step();
    EXPECT_NEAR(f.size(), 5, 1e-4);
    EXPECT_EQ(f.at(), (Vec3{0, 0, -10}));
}
