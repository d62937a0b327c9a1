/*
 * Places and scales objects against the safe part of the screen, worked out in pixels and
 * converted to world units through the main camera. ScreenPin holds an object at an anchor, while
 * ScreenFit scales one to fill the space and centres it. Both compare the screen and camera with
 * what they last saw each frame and run Layout only on a difference; a new anchor or margin alone
 * is not noticed. Without a camera, objects stay as they are.
 */
#include "framework/ScreenLayout.h"

#include <algorithm>

#include "engine/render.h"

namespace {

// True when the screen or the camera moved since the last layout; remembers them.
bool Changed(const engine::World& w, int& screenSeen, float& size, engine::Vec3& at) {
    engine::Camera* cam = w.MainCamera();
    // A missing camera is remembered as size 0 at the origin, so one that appears later with a
    // real size counts as a change.
    float s = cam ? cam->orthographicSize : 0;
    engine::Vec3 p = cam ? cam->gameObject().Position() : engine::Vec3{};
    bool changed = screenSeen != w.screenChanges() || s != size || !(p == at);
    screenSeen = w.screenChanges();
    size = s;
    at = p;
    return changed;
}

// Puts `obj` at the world point `p` (x and y; z kept), in the world or in its parent's space as if
// the parent stood at the world's origin (where a scrolling page comes to rest).
void Place(engine::GameObject& obj, engine::Vec2 p, bool relative) {
    if (relative) {
        obj.localPosition = {p.x, p.y, obj.localPosition.z};
    } else {
        engine::Vec3 at = obj.Position();
        obj.SetPosition({p.x, p.y, at.z});
    }
}

float ParentScale(const engine::GameObject& obj) {
    const engine::GameObject* parent = obj.parent();
    // Callers divide by this, so a parent scaled to zero must not yield 0. Only y is read, which
    // presumes an evenly scaled parent.
    return parent ? std::max(1e-6f, parent->LossyScale().y) : 1.0f;
}

}  // namespace

engine::Vec2 ScreenFrame::ToWorld(const engine::World& w, engine::Vec2 pixel) const {
    engine::Camera* cam = w.MainCamera();
    return cam ? cam->ScreenToWorld(pixel).xy() : pixel;
}

ScreenFrame SafeScreen(const engine::World& w) {
    const engine::ScreenMetrics& m = w.screenMetrics();
    const float sw = static_cast<float>(w.screenWidth()), sh = static_cast<float>(w.screenHeight());
    ScreenFrame f;
    // Insets that would leave nothing are a host's mistake; the whole screen is better than none.
    f.left = std::clamp(m.safe.left, 0.0f, sw / 3);
    // Each inset is held to a third, so at least a third of the width remains: on 900 pixels, an
    // inset of 400 becomes 300.
    f.right = sw - std::clamp(m.safe.right, 0.0f, sw / 3);
    f.top = std::clamp(m.safe.top, 0.0f, sh / 3);
    f.bottom = sh - std::clamp(m.safe.bottom, 0.0f, sh / 3);
    f.pixelsPerPoint = m.pixelsPerPoint;
    // The orthographic size is half the visible height: size 5 on 1000 pixels gives 0.01 units per
    // pixel.
    if (engine::Camera* cam = w.MainCamera()) f.unitsPerPixel = 2 * cam->orthographicSize / sh;
    return f;
}

void ScreenPin::OnFrame() {
    if (Changed(world(), _screenSeen, _cameraSize, _cameraAt)) Layout();
}

void ScreenPin::Layout() {
    // Called for its memory alone, so that a direct Layout is not repeated by the next OnFrame.
    Changed(world(), _screenSeen, _cameraSize, _cameraAt);
    engine::Camera* cam = world().MainCamera();
    if (!cam) return;
    const ScreenFrame f = SafeScreen(world());
    float pixelsPerUnit = PointsPerUnit * f.pixelsPerPoint;
    float shrink = 1;
    if (BoxMax.x > BoxMin.x && BoxMax.y > BoxMin.y) {
        // Shrinks but never enlarges: a box 400 pixels wide in a 300-pixel frame gives 0.75. The
        // offset below shrinks along with it.
        shrink = std::min({1.0f, f.width() / ((BoxMax.x - BoxMin.x) * pixelsPerUnit),
                           f.height() / ((BoxMax.y - BoxMin.y) * pixelsPerUnit)});
    }
    engine::Vec2 pixel{f.left + Anchor.x * f.width() + Offset.x * f.pixelsPerPoint * shrink,
                       f.top + Anchor.y * f.height() + Offset.y * f.pixelsPerPoint * shrink};
    engine::GameObject& self = gameObject();
    Place(self, f.ToWorld(world(), pixel), Relative);
    // Dividing by the parent's scale keeps the size on screen the same under any evenly scaled
    // parent.
    float s = pixelsPerUnit * shrink * f.unitsPerPixel / ParentScale(self);
    self.localScale = {s, s, self.localScale.z};
}

void ScreenFit::OnFrame() {
    if (Changed(world(), _screenSeen, _cameraSize, _cameraAt)) Layout();
}

void ScreenFit::Layout() {
    Changed(world(), _screenSeen, _cameraSize, _cameraAt);
    engine::Camera* cam = world().MainCamera();
    if (!cam) return;
    const ScreenFrame f = SafeScreen(world());
    const float margin = 2 * MarginPoints * f.pixelsPerPoint;
    // At least one pixel is kept, so margins wider than the frame cannot make the scale zero or
    // negative.
    const float availW = std::max(1.0f, f.width() - margin) * f.unitsPerPixel;
    const float availH = std::max(1.0f, f.height() - margin) * f.unitsPerPixel;
    engine::GameObject& self = gameObject();
    const float parent = ParentScale(self);
    // Compared in world scale, hence MaxScale times the parent. Half extents 5 and 4 in a space of
    // 8 by 10 allow 0.8 and 1.25, so 0.8 wins unless MaxScale is tighter.
    float worldScale = std::min({MaxScale * parent, availW / (2 * Half.x), availH / (2 * Half.y)});
    _scale = worldScale / parent;
    self.localScale = {_scale, _scale, self.localScale.z};
    engine::Vec2 mid = f.ToWorld(world(), {(f.left + f.right) / 2, (f.top + f.bottom) / 2});
    // Shifts the origin so that Center, not the origin, lands in the middle.
    Place(self, {mid.x - Center.x * worldScale, mid.y - Center.y * worldScale}, Relative);
}
