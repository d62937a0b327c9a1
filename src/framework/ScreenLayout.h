// Things laid out on the screen rather than in the scene: the controls a child or a grown-up must
// always find (the house, the padlock, the gear) and the cards that must fit whole on any screen.
// Both follow the main camera and the screen, and lay themselves out again when either changes.
#pragma once

#include "engine/math.h"
#include "engine/world.h"

namespace engine {
class Camera;
}

// The safe part of the screen in pixels (inside the notch and rounded corners), and how world units
// and pixels relate through the main camera.
struct ScreenFrame {
    float left = 0, top = 0, right = 0, bottom = 0;  // pixels, y down
    float pixelsPerPoint = 1;
    float unitsPerPixel = 0;                          // world units per pixel; 0 without a camera
    engine::Vec2 ToWorld(const engine::World& w, engine::Vec2 pixel) const;
    float width() const { return right - left; }
    float height() const { return bottom - top; }
};
ScreenFrame SafeScreen(const engine::World& w);

// Pins its object to a point of the screen at a fixed size on the glass. The object's origin sits
// at `Anchor` (a fraction of the safe screen: (0, 0) top-left, (1, 1) bottom-right) moved by
// `Offset` points (x right, y down); one local unit of the object spans `PointsPerUnit` points.
// When `BoxMin`..`BoxMax` (local units) is set and would not fit on the safe screen, the whole
// thing shrinks until it does.
// With `Relative`, the object is placed in its parent's space as if the parent stood at the world's
// origin (a page of the menu that scrolls there to be seen), else in the world.
class ScreenPin : public engine::Component {
public:
    engine::Vec2 Anchor{0, 0};
    engine::Vec2 Offset{0, 0};
    float PointsPerUnit = 1;
    engine::Vec2 BoxMin{}, BoxMax{};
    bool Relative = false;

    void OnStart() override { Layout(); }
    void OnFrame() override;
    void Layout();

private:
    int _screenSeen = -1;
    float _cameraSize = 0;
    engine::Vec3 _cameraAt{};
};

// Scales its object down so that its content (`Half` size around `Center`, local units at scale 1)
// fits on the safe screen with `MarginPoints` to spare, never above `MaxScale`, and centres that
// content on the safe screen. `Relative` as for ScreenPin.
class ScreenFit : public engine::Component {
public:
    engine::Vec2 Center{0, 0};
    engine::Vec2 Half{1, 1};
    float MarginPoints = 16;
    float MaxScale = 1;
    bool Relative = false;

    void OnStart() override { Layout(); }
    void OnFrame() override;
    void Layout();
    float scale() const { return _scale; }

private:
    int _screenSeen = -1;
    float _cameraSize = 0;
    engine::Vec3 _cameraAt{};
    float _scale = 1;
};
