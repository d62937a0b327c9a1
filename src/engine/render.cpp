/*
 * Turns sprites into draw items and converts points between the world, where y goes up, and the
 * screen, where y goes down. One quad matrix, made of the sprite's size, pivot and flip and then
 * the object's transform, serves both drawing and bounds, so the two agree. Drawables, cameras and
 * box colliders register with their world as they are attached.
 */
#include "engine/render.h"

#include <algorithm>
#include <cmath>

#include "engine/internal/world_access.h"

namespace engine {

// The deque never moves its elements on push_back, so pointers handed out earlier stay good.
// Adding a name again points the name at the new sprite, while the old one stays stored for
// whoever still holds it.
const Sprite& SpriteCatalog::Add(Sprite s) {
    sprites_.push_back(std::move(s));
    const Sprite* p = &sprites_.back();
    byName_[p->name] = p;
    return *p;
}

const Sprite* SpriteCatalog::Find(const std::string& name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
}

Vec2 DrawList::WorldToScreen(Vec2 w, int screenW, int screenH) const {
    float aspect = screenH > 0 ? static_cast<float>(screenW) / static_cast<float>(screenH) : 1.0f;
    float halfW = orthoSize * aspect;
    // With orthoSize 5 on an 800x400 screen halfW is 10, so a point 5 right of the centre lands at
    // 15 / 20 * 800 = 600.
    float sx = (w.x - cameraCenter.x + halfW) / (2 * halfW) * static_cast<float>(screenW);
    float sy = (orthoSize - (w.y - cameraCenter.y)) / (2 * orthoSize) * static_cast<float>(screenH);
    return {sx, sy};
}

void Drawable::OnAttach() { WorldAccess::Register(world(), this); }

Mat SpriteRenderer::QuadToWorld() const {
    Mat quad;
    if (sprite) {
        float w = sprite->WorldWidth(), h = sprite->WorldHeight();
        quad.m[0][0] = flipX ? -w : w;
        quad.m[1][1] = h;
        // Flipping mirrors about the pivot, not the middle: with w 2 and pivot.x 0.25 the quad
        // spans -0.5 to 1.5, flipped 0.5 down to -1.5.
        quad.t = {flipX ? sprite->pivot.x * w : -sprite->pivot.x * w, -sprite->pivot.y * h, 0};
    }
    return gameObject().WorldMatrix() * quad;
}

void SpriteRenderer::Gather(DrawList& out) const {
    if (!sprite || color.a <= 0) return;
    DrawItem item;
    item.sprite = sprite;
    item.toWorld = QuadToWorld();
    item.color = color;
    item.order = sortingOrder;
    item.depth = item.toWorld.t.z;
    item.seq = sequence();
    out.items.push_back(item);
}

static void QuadBounds(const Mat& m, Vec2& lo, Vec2& hi) {
    // All four corners are needed, as a rotation or flip can make any of them the extreme one.
    Vec3 c[4] = {m.Point({0, 0, 0}), m.Point({1, 0, 0}), m.Point({0, 1, 0}), m.Point({1, 1, 0})};
    lo = hi = c[0].xy();
    for (auto& p : c) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
}

Vec2 SpriteRenderer::BoundsCenter() const {
    if (!sprite) return gameObject().Position().xy();
    Vec2 lo, hi;
    QuadBounds(QuadToWorld(), lo, hi);
    return (lo + hi) * 0.5f;
}

Vec2 SpriteRenderer::BoundsExtents() const {
    if (!sprite) return {};
    Vec2 lo, hi;
    QuadBounds(QuadToWorld(), lo, hi);
    return (hi - lo) * 0.5f;
}

void Camera::OnAttach() { WorldAccess::Register(world(), this); }

float Camera::Aspect() const {
    int h = world().screenHeight();
    return h > 0 ? static_cast<float>(world().screenWidth()) / static_cast<float>(h) : 1.0f;
}

Vec3 Camera::ScreenToWorld(Vec2 s) const {
    float w = static_cast<float>(world().screenWidth()), h = static_cast<float>(world().screenHeight());
    Vec3 c = gameObject().Position();
    float halfH = orthographicSize, halfW = orthographicSize * Aspect();
    return {c.x + (s.x / w * 2 - 1) * halfW, c.y + (1 - s.y / h * 2) * halfH, 0};
}

Vec2 Camera::WorldToScreen(Vec3 p) const {
    float w = static_cast<float>(world().screenWidth()), h = static_cast<float>(world().screenHeight());
    Vec3 c = gameObject().Position();
    float halfH = orthographicSize, halfW = orthographicSize * Aspect();
    return {((p.x - c.x) / halfW + 1) / 2 * w, (1 - (p.y - c.y) / halfH) / 2 * h};
}

void BoxCollider::OnAttach() { WorldAccess::Register(world(), this); }

bool BoxCollider::OverlapPoint(Vec2 p) const {
    // Going back to local space lets the plain box test below hold for a turned or scaled object;
    // the edges count as inside.
    Vec3 local = gameObject().WorldMatrix().Inverse().Point({p.x, p.y, 0});
    // The point is taken in the collider's plane: only x and y count.
    return std::fabs(local.x - offset.x) <= size.x / 2 && std::fabs(local.y - offset.y) <= size.y / 2;
}

}  // namespace engine
