#include "content/scenes/menu_kit.h"

#include "content/clips.h"
#include "content/scene_kit.h"
#include "content/words.h"
#include "core/AudioComponents.h"
#include "engine/input.h"
#include "engine/render.h"
#include "framework/ScreenLayout.h"
#include "menu/PopOnShow.h"

namespace content::scenes::menukit {

// A control: a picture that dips while held, clicks with a sound and then does `action`.
engine::Button& Control(engine::World& w, engine::GameObject* parent, const std::string& name, const std::string& sprite, engine::Vec3 pos,
                        float scale, int order, SoundNames sound, engine::Action action) {
    auto& o = kit::Picture(w, parent, name, sprite, pos, scale, order);
    kit::FitCollider(o);
    auto& button = o.Add<engine::Button>();
    button.AddListener(std::move(action));
    o.Add<ButtonPlaySound>().SoundForThisButton = sound;
    return button;
}

// A card that pops up whenever it is shown.
void PopWhenShown(engine::GameObject& card) {
    auto& anim = AddAnimator(card, {clips::Pop("Pop", 0.35f)});
    auto& pop = card.Add<PopOnShow>();
    pop.animator = &anim;
    pop.trigger = "Pop";
}

// A dark veil over the whole screen that takes every press, so nothing behind an overlay reacts.
engine::GameObject& Shade(engine::World& w, engine::GameObject* parent, int order, float alpha) {
    // A plain colour, drawn as a filled rectangle, far past the backdrop on every side: it still
    // covers a screen that shows more than the backdrop, behind an overlay scaled down to fit.
    constexpr float kReach = 8;
    auto& shade = kit::Picture(w, parent, kShadeName, "veil", {0, 0, 0}, 1, order);
    shade.localScale = {2 * kBackdropHalfW * kReach, 2 * kBackdropHalfH * kReach, 1};
    shade.Get<engine::SpriteRenderer>()->color = {0.03f, 0.066f, 0.16f, alpha};
    auto& c = shade.Add<engine::BoxCollider>();
    c.size = {1, 1};
    return shade;
}

// An overlay: the veil, and on it a card that takes presses and pops up whenever it is shown.
// `reach` is the half size of everything on the card, its controls included: the overlay scales
// down until all of it is on the screen.
engine::GameObject& OverlayCard(engine::World& w, engine::GameObject& root, const std::string& sprite, int order, float shade,
                        engine::Vec2 reach) {
    Shade(w, &root, order, shade);
    auto& fit = root.Add<ScreenFit>();
    fit.Half = reach;
    fit.MarginPoints = kit::kCornerMarginPoints;
    auto& card = kit::Picture(w, &root, "Card", sprite, {0, 0, -0.1f}, 1, order + 1);
    kit::FitCollider(card);
    PopWhenShown(card);
    return card;
}

// True when no finger is on the screen but the one that has just lifted.
bool OnlyOneFingerDown(engine::World& w) {
    int down = 0;
    for (const engine::Touch& t : w.input().touches())
        if (t.phase != engine::TouchPhase::Ended && t.phase != engine::TouchPhase::Canceled) ++down;
    return down == 0;
}

engine::TextBox& Label(engine::World& w, engine::GameObject* parent, const std::string& name, engine::Vec3 pos, float width,
                       float height, float size, int order, bool bold) {
    auto& o = w.Create(name, parent);
    o.localPosition = pos;
    auto& text = o.Add<engine::TextBox>();
    text.width = width;
    text.height = height;
    text.size = size;
    text.bold = bold;
    text.sortingOrder = order;
    text.lang = CurrentLanguage();
    return text;
}

// Words for grown-ups: a box of text in the reader's language, centred at `pos`.
engine::TextBox& Words(engine::World& w, engine::GameObject* parent, const std::string& name, const std::string& key, engine::Vec3 pos,
                       float width, float height, float size, int order, bool bold) {
    auto& text = Label(w, parent, name, pos, width, height, size, order, bold);
    text.SetText(Word(key));
    return text;
}

}  // namespace content::scenes::menukit
