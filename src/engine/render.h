// Sprites, renderers, the camera, box colliders and the draw list a front-end turns into pixels.
#pragma once

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/world.h"

namespace engine {

// A named picture with its size in pixels, pixels per world unit and pivot (0..1 from
// bottom-left). It is the whole of the image file `image` (empty: the sprite's own name), or the
// rectangle of it whose top-left corner is (x, y) in image pixels.
struct Sprite {
    std::string name;
    float width = 0, height = 0;
    float pixelsPerUnit = 100;
    Vec2 pivot{0.5f, 0.5f};
    std::string image;
    float x = 0, y = 0;
    const std::string& ImageName() const { return image.empty() ? name : image; }
    float WorldWidth() const { return width / pixelsPerUnit; }
    float WorldHeight() const { return height / pixelsPerUnit; }
};

class SpriteCatalog {
public:
    const Sprite& Add(Sprite s);
    const Sprite* Find(const std::string& name) const;
    // A missing sprite is a content fault: it is logged once by the caller; this returns null.
    const Sprite* operator[](const std::string& name) const { return Find(name); }
    const std::deque<Sprite>& all() const { return sprites_; }

private:
    std::deque<Sprite> sprites_;
    std::map<std::string, const Sprite*> byName_;
};

// One quad of the draw list: the sprite's unit square [0,1]x[0,1] (x right, y up over the image)
// mapped to world space by `toWorld` (z ignored by front-ends).
struct TextDraw;

struct DrawItem {
    const Sprite* sprite = nullptr;
    std::shared_ptr<const TextDraw> text;  // a line of text instead of a sprite (engine/text.h)
    Mat toWorld;
    Color color;
    int order = 0;
    float depth = 0;
    uint64_t seq = 0;
};

struct DrawList {
    Vec2 cameraCenter{};
    float orthoSize = 5;  // half the visible height in world units
    Color background{0.55f, 0.8f, 0.95f, 1};
    std::vector<DrawItem> items;  // back to front

    // World to screen pixels (y down) for a screen of the given size.
    Vec2 WorldToScreen(Vec2 w, int screenW, int screenH) const;
};

class Drawable : public Component {
public:
    virtual void Gather(DrawList& out) const = 0;
    int sortingOrder = 0;

protected:
    void OnAttach() override;
};

class SpriteRenderer : public Drawable {
public:
    const Sprite* sprite = nullptr;
    Color color{};
    bool flipX = false;

    void Gather(DrawList& out) const override;
    // The world-space bounding box: centre and half extents (z ignored).
    Vec2 BoundsCenter() const;
    Vec2 BoundsExtents() const;
    // The quad of the sprite in world space, from the object's transform.
    Mat QuadToWorld() const;
};

class Camera : public Component {
public:
    float orthographicSize = 5;
    bool main = true;
    Color background{0.55f, 0.8f, 0.95f, 1};

    float Aspect() const;
    Vec3 ScreenToWorld(Vec2 screen) const;  // screen pixels, y down
    Vec2 WorldToScreen(Vec3 world) const;

protected:
    void OnAttach() override;
};

class BoxCollider : public Component {
public:
    Vec2 size{1, 1};
    Vec2 offset{};
    bool OverlapPoint(Vec2 worldPoint) const;

protected:
    void OnAttach() override;
};

}  // namespace engine
