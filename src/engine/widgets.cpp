/*
 * Turns presses into listener calls, passes colours on to a sprite renderer and lays out glyph
 * sprites as a centred line. A button remembers its scale when a press begins and puts it back
 * when the press ends or the button is switched off, so the three hooks share held_ and
 * restScale_. The image keeps no colour of its own and looks up the renderer on each call.
 */
#include "engine/widgets.h"

#include <algorithm>

namespace engine {

// Removes just the first match, so an action added twice is still called once per click.
void Button::RemoveListener(const Action& a) {
    auto it = std::find_if(listeners_.begin(), listeners_.end(), [&](const Action& l) { return l.SameAs(a); });
    if (it != listeners_.end()) listeners_.erase(it);
}

void Button::Click() {
    // The copy lets a listener add or remove listeners while the loop runs; such changes count
    // from the next click.
    auto snapshot = listeners_;
    for (auto& l : snapshot) l();
}

void Button::OnPressBegin() {
    // A second press while held must not get through, or the dipped scale would be saved as the
    // resting one.
    if (!interactable || held_) return;
    held_ = true;
    restScale_ = gameObject().localScale;
    gameObject().localScale = {restScale_.x * pressedScale, restScale_.y * pressedScale, restScale_.z};
}

void Button::OnPressEnd(bool over) {
    if (!held_) return;
    // Let go and scaled back before Click, so listeners find the button at rest. This happens even
    // if interactable was turned off during the press; only the click is dropped.
    held_ = false;
    gameObject().localScale = restScale_;
    if (over && interactable) Click();
}

void Button::OnDeactivate() {
    // Ends the press without a click; a later OnPressEnd finds held_ false and does nothing.
    if (held_) {
        held_ = false;
        gameObject().localScale = restScale_;
    }
}

SpriteRenderer* Image::Renderer() const { return gameObject().Get<SpriteRenderer>(); }

Color Image::color() const {
    auto* r = Renderer();
    return r ? r->color : Color{};
}

void Image::SetColor(Color c) {
    if (auto* r = Renderer()) r->color = c;
}

void Image::SetAlpha(float a) {
    if (auto* r = Renderer()) r->color.a = a;
}

void TextLabel::Gather(DrawList& out) const {
    if (text_.empty()) return;
    // Width of the line first, so it can be centred.
    float total = 0;
    std::vector<std::pair<const Sprite*, float>> parts;
    for (char c : text_) {
        auto it = glyphs.find(c);
        const Sprite* s = it == glyphs.end() ? nullptr : it->second;
        // Keeps the sprite's proportions: a 64 by 128 glyph at charHeight 1 is 0.5 wide. A missing
        // glyph takes 0.6 of the height.
        float w = s && s->height > 0 ? charHeight * s->width / s->height : charHeight * 0.6f;
        parts.emplace_back(s, w);
        total += w + spacing;
    }
    // The loop adds a spacing after every character, so the last one is taken off; otherwise the
    // line would sit half a spacing to the left.
    total -= spacing;
    Mat obj = gameObject().WorldMatrix();
    float x = -total / 2;
    for (auto& [s, w] : parts) {
        if (s) {
            DrawItem item;
            item.sprite = s;
            Mat quad;
            quad.m[0][0] = w;
            quad.m[1][1] = charHeight;
            quad.t = {x, -charHeight / 2, 0};
            item.toWorld = obj * quad;
            item.color = color;
            item.order = sortingOrder;
            item.depth = gameObject().Position().z;
            item.seq = sequence();
            out.items.push_back(item);
        }
        x += w + spacing;
    }
}

}  // namespace engine
