// User-interface widgets: a push button, an image and a text label drawn from glyph sprites.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/render.h"

namespace engine {

// Clicks when a press began and ended on its collider while usable. It dips a little while held,
// so every touch gets an answer at once.
class Button : public Component {
public:
    bool interactable = true;  // the usable flag
    float pressedScale = 0.92f;

    void AddListener(Action a) { listeners_.push_back(std::move(a)); }
    void RemoveListener(const Action& a);
    size_t listenerCount() const { return listeners_.size(); }
    const std::vector<Action>& listeners() const { return listeners_; }
    void Click();  // runs the listeners as a click would

    void OnPressBegin() override;
    void OnPressEnd(bool over) override;
    void OnDeactivate() override;

private:
    std::vector<Action> listeners_;
    bool held_ = false;
    Vec3 restScale_{1, 1, 1};
};

// An image: the colour and alpha of the sprite renderer on the same object.
class Image : public Component {
public:
    Color color() const;
    void SetColor(Color c);
    void SetAlpha(float a);

private:
    SpriteRenderer* Renderer() const;
};

// A line of text drawn from glyph sprites, centred on the object. Characters without a glyph
// leave a gap.
class TextLabel : public Drawable {
public:
    std::map<char, const Sprite*> glyphs;
    float charHeight = 1;  // world units, before the object's scale
    float spacing = 0.05f;
    Color color{};

    void SetText(const std::string& t) { text_ = t; }
    const std::string& text() const { return text_; }
    void Gather(DrawList& out) const override;

private:
    std::string text_;
};

}  // namespace engine
