/*
 * Builds animation clips as sets of keyframe tracks and hands them out as shared pointers to
 * const. A factory starts with NewClip, which fixes name, length and end behaviour, and then adds
 * tracks, mostly through Keys, which turns fractions of the length into seconds. The wrappers
 * further down, such as With, OnChild and Looping, copy the clip they get and change the copy, so
 * a clip already in use elsewhere keeps its form and wrappers can be nested. AddAnimator finally
 * puts the finished clips on an object.
 */
#include "content/clips.h"

#include <algorithm>

namespace content::clips {

using engine::AnimProp;
using engine::Clip;
using engine::ClipEnd;
using engine::Key;
using engine::Track;

namespace {

// Keys given at fractions of the clip's length.
Track Keys(AnimProp prop, float seconds, std::vector<Key> fractions, std::string path = {}) {
    // The list is taken by value, so scaling it in place leaves the caller's keys as fractions.
    // For a 0.4 s clip the key at 0.6 lands at 0.24 s.
    for (auto& k : fractions) k.t *= seconds;
    Track t;
    t.path = std::move(path);
    t.prop = prop;
    t.keys = std::move(fractions);
    return t;
}

std::shared_ptr<Clip> NewClip(std::string name, float seconds, ClipEnd end = ClipEnd::Idle) {
    auto c = std::make_shared<Clip>();
    c->name = std::move(name);
    c->length = std::max(seconds, 0.0f);
    c->end = end;
    return c;
}

// Both scale axes with the same keys.
void AddScale(Clip& c, const std::vector<Key>& fractions, const std::string& path = {}) {
    c.tracks.push_back(Keys(AnimProp::ScaleX, c.length, fractions, path));
    c.tracks.push_back(Keys(AnimProp::ScaleY, c.length, fractions, path));
}

// Kept as fractions because Show squeezes the same curve into the part of its clip after the
// delay.
const std::vector<Key> kPopKeys = {{0, 0}, {0.6f, 1.15f}, {0.8f, 0.95f}, {1, 1}};

}  // namespace

ClipPtr Pop(std::string name, float seconds) {
    auto c = NewClip(std::move(name), seconds);
    AddScale(*c, kPopKeys);
    return c;
}

ClipPtr Bounce(std::string name, float height, float seconds) {
    auto c = NewClip(std::move(name), seconds);
    // The hop peaks at 0.4 and lands at 0.75, followed by a small rebound of 15% of the height.
    // With height 40 over 0.5 s that is 40 at 0.2 s, ground at 0.375 s and 6 at 0.44 s. The scale
    // tracks below use the same 0.4 and 0.75, so change them together.
    c->tracks.push_back(Keys(AnimProp::PosY, seconds, {{0, 0}, {0.4f, height}, {0.75f, 0}, {0.88f, height * 0.15f}, {1, 0}}));
    // Stretched in the air, squashed on landing.
    c->tracks.push_back(Keys(AnimProp::ScaleX, seconds, {{0, 1}, {0.4f, 0.92f}, {0.75f, 1.12f}, {1, 1}}));
    c->tracks.push_back(Keys(AnimProp::ScaleY, seconds, {{0, 1}, {0.4f, 1.1f}, {0.75f, 0.88f}, {1, 1}}));
    return c;
}

ClipPtr Wiggle(std::string name, float degrees, float seconds) {
    auto c = NewClip(std::move(name), seconds);
    float d = degrees;
    c->tracks.push_back(Keys(AnimProp::RotZ, seconds,
                             {{0, 0}, {0.15f, d}, {0.4f, -d}, {0.6f, d * 0.5f}, {0.8f, -d * 0.5f}, {1, 0}}));
    return c;
}

ClipPtr Nod(std::string name, float seconds) {
    auto c = NewClip(std::move(name), seconds);
    c->tracks.push_back(Keys(AnimProp::ScaleY, seconds, {{0, 1}, {0.25f, 0.88f}, {0.5f, 1.03f}, {0.75f, 0.9f}, {1, 1}}));
    c->tracks.push_back(Keys(AnimProp::RotZ, seconds, {{0, 0}, {0.25f, -4}, {0.5f, 0}, {0.75f, -3}, {1, 0}}));
    return c;
}

ClipPtr Chew(std::string name, float seconds) {
    auto c = NewClip(std::move(name), seconds);
    std::vector<Key> x, y;
    // Each round writes its start, squash and stretch keys but no closing key, since the next
    // round's start key brings the scale back to 1. Round 1 has keys at 0.333, 0.467 and 0.583,
    // which is 0.3, 0.42 and 0.525 s of a 0.9 s clip.
    for (int i = 0; i < 3; ++i) {
        float a = i / 3.0f, step = 1 / 3.0f;
        x.push_back({a, 1});
        x.push_back({a + step * 0.4f, 1.12f});
        x.push_back({a + step * 0.75f, 0.95f});
        y.push_back({a, 1});
        y.push_back({a + step * 0.4f, 0.86f});
        y.push_back({a + step * 0.75f, 1.06f});
    }
    // Closes the last round, which has no successor to bring it back to rest.
    x.push_back({1, 1});
    y.push_back({1, 1});
    c->tracks.push_back(Keys(AnimProp::ScaleX, seconds, x));
    c->tracks.push_back(Keys(AnimProp::ScaleY, seconds, y));
    return c;
}

ClipPtr Pulse(std::string name, float amount, float seconds) {
    auto c = NewClip(std::move(name), seconds);
    AddScale(*c, {{0, 1}, {0.5f, 1 + amount}, {1, 1}});
    return c;
}

ClipPtr Breathe(std::string name, float seconds, float degrees) {
    auto c = NewClip(std::move(name), seconds);
    c->tracks.push_back(Keys(AnimProp::ScaleY, seconds, {{0, 1}, {0.2f, 1.03f}, {0.4f, 1}, {1, 1}}));
    c->tracks.push_back(Keys(AnimProp::ScaleX, seconds, {{0, 1}, {0.2f, 0.99f}, {0.4f, 1}, {1, 1}}));
    const float d = degrees;
    // The sway waits until the breath, over at 0.4, is well past: in a 4.8 s clip it runs from
    // 2.88 s to about 4.4 s. The tracks start and end on the same values, so a loop has no jump at
    // the seam.
    c->tracks.push_back(Keys(AnimProp::RotZ, seconds, {{0, 0}, {0.6f, 0}, {0.7f, d}, {0.82f, -d}, {0.92f, 0}, {1, 0}}));
    return c;
}

ClipPtr Spin(std::string name, float turns, float seconds) {
    auto c = NewClip(std::move(name), seconds);
    // Only a whole number of turns ends on the starting orientation; 0.5 would finish at 180
    // degrees.
    c->tracks.push_back(Keys(AnimProp::RotZ, seconds, {{0, 0}, {1, 360.0f * turns}}));
    return c;
}

ClipPtr FadeIn(std::string name, float seconds) {
    auto c = NewClip(std::move(name), seconds);
    c->tracks.push_back(Keys(AnimProp::Alpha, seconds, {{0, 0}, {1, 1}}));
    return c;
}

ClipPtr FadeOut(std::string name, float seconds) {
    auto c = NewClip(std::move(name), seconds);
    c->tracks.push_back(Keys(AnimProp::Alpha, seconds, {{0, 1}, {1, 0}}));
    return c;
}

ClipPtr Show(std::string name, float seconds, float delay) {
    const float length = seconds + delay;
    auto c = NewClip(std::move(name), length);
    c->tracks.push_back(Keys(AnimProp::Active, length, {{0, 1}}));
    std::vector<Key> keys;
    // Holds scale 0 from the start until the pop's own first key. Without a delay that key already
    // sits at 0, so no second one is added.
    if (delay > 0) keys.push_back({0, 0});
    // Squeezes the pop into the time after the delay. With 0.4 s and a delay of 0.6 s the length
    // is 1 s, and the pop's keys fall at 0.6, 0.84, 0.92 and 1.
    for (const Key& k : kPopKeys) keys.push_back({(delay + k.t * seconds) / length, k.v});
    AddScale(*c, keys);
    return c;
}

ClipPtr Hide(std::string name, float seconds, bool deactivate) {
    auto c = NewClip(std::move(name), seconds);
    if (deactivate) {
        // The last two keys share the end time: scale 0 just before it, the rest size on it, so the
        // object goes off with its true scale.
        AddScale(*c, {{0, 1}, {0.25f, 1.1f}, {1, 0}, {1, 1}});
        c->tracks.push_back(Keys(AnimProp::Active, seconds, {{0, 1}, {1, 0}}));
    } else {
        AddScale(*c, {{0, 1}, {0.25f, 1.1f}, {1, 0}});
    }
    return c;
}

ClipPtr SwapSprite(std::string name, std::vector<const engine::Sprite*> sprites, float frameSeconds, int cycles) {
    size_t n = sprites.size();
    // Must come before the length is worked out: a negative count cast to size_t would become
    // enormous.
    cycles = std::max(cycles, 1);
    // Also keeps n - 1 below from wrapping round when the list is empty.
    if (n < 2) return NewClip(std::move(name), 0);
    // A cycle has n - 1 pictures, as sprites[0] appears only at the end. Three sprites at 0.3 s
    // and two cycles give 1.2 s, with pictures 1, 2, 1, 2 at 0, 0.3, 0.6 and 0.9 s and picture 0
    // at 1.2 s.
    float length = frameSeconds * static_cast<float>((n - 1) * static_cast<size_t>(cycles));
    auto c = NewClip(std::move(name), length);
    Track t;
    t.prop = AnimProp::SpriteSwap;
    t.sprites = std::move(sprites);
    float at = 0;
    for (int r = 0; r < cycles; ++r)
        for (size_t k = 1; k < n; ++k, at += frameSeconds) t.keys.push_back({at, static_cast<float>(k)});
    t.keys.push_back({length, 0});
    c->tracks.push_back(std::move(t));
    return c;
}

namespace {
ClipPtr Swing(std::string name, const engine::Sprite* closed, const engine::Sprite* open, float seconds, bool opening) {
    auto c = NewClip(std::move(name), seconds);
    c->tracks.push_back(Keys(AnimProp::ScaleX, seconds, {{0, 1}, {0.5f, 0.08f}, {1, 1}}));
    Track t;
    t.prop = AnimProp::SpriteSwap;
    t.sprites = {closed, open};
    // Key values are indices into the sprite list, closed 0 and open 1. Opening goes from 0 to 1
    // and closing from 1 to 0, with the change at half time, when the width is down to 0.08 and
    // hides the switch.
    float from = opening ? 0.0f : 1.0f;
    t.keys = {{0, from}, {seconds * 0.5f, 1 - from}};
    c->tracks.push_back(std::move(t));
    return c;
}
}  // namespace

ClipPtr SwingOpen(std::string name, const engine::Sprite* closed, const engine::Sprite* open, float seconds) {
    return Swing(std::move(name), closed, open, seconds, true);
}

ClipPtr SwingClosed(std::string name, const engine::Sprite* closed, const engine::Sprite* open, float seconds) {
    return Swing(std::move(name), closed, open, seconds, false);
}

ClipPtr SwitchOn(std::string name) {
    // Ends in Hold, so it does not give way to an idle clip when its short length is over.
    auto c = NewClip(std::move(name), 0.05f, ClipEnd::Hold);
    c->tracks.push_back(Keys(AnimProp::Active, c->length, {{0, 1}}));
    return c;
}

ClipPtr Twinkle(std::string name, float seconds) {
    auto c = NewClip(std::move(name), seconds);
    AddScale(*c, {{0, 1}, {0.35f, 1.3f}, {0.6f, 0.9f}, {1, 1}});
    c->tracks.push_back(Keys(AnimProp::RotZ, seconds, {{0, 0}, {0.35f, 18}, {0.7f, -8}, {1, 0}}));
    return c;
}

ClipPtr Cheer(std::string name, float height, float seconds, float delay) {
    const float length = seconds + delay;
    auto c = NewClip(std::move(name), length);
    // The delay as a share of the whole clip; the test avoids dividing zero by zero.
    const float d = length > 0 ? delay / length : 0;
    // Maps a fraction of the hop to a fraction of the whole clip. With 0.7 s and a delay of 0.3 s,
    // d is 0.3 and the peak at 0.4 moves to 0.58. The paired zero keys at 0 and d keep the figure
    // still while it waits.
    auto at = [d](float f) { return d + (1 - d) * f; };
    c->tracks.push_back(Keys(AnimProp::PosY, length,
                             {{0, 0}, {d, 0}, {at(0.4f), height}, {at(0.75f), 0}, {at(0.88f), height * 0.15f}, {1, 0}}));
    // A happy tilt in the air; no scale track, so a cheer that starts while another clip or the
    // game's own code is still resizing the thing takes nothing of that pose with it.
    c->tracks.push_back(Keys(AnimProp::RotZ, length, {{0, 0}, {d, 0}, {at(0.25f), 6}, {at(0.55f), -6}, {at(0.75f), 0}, {1, 0}}));
    return c;
}

ClipPtr Fling(std::string name, float dx, float dy, float turns, float seconds) {
    auto c = NewClip(std::move(name), seconds);
    // The last two keys share the end time: the piece is back home the moment it has faded out.
    c->tracks.push_back(Keys(AnimProp::PosX, seconds, {{0, 0}, {0.999f, dx}, {1, 0}}));
    c->tracks.push_back(Keys(AnimProp::PosY, seconds, {{0, 0}, {0.999f, dy}, {1, 0}}));
    c->tracks.push_back(Keys(AnimProp::RotZ, seconds, {{0, 0}, {0.999f, 360.0f * turns}, {1, 0}}));
    // Alpha is already 0 at 0.999, where the offsets are largest, and stays 0 to the end, so the
    // jump home in the last thousandth is not seen. It also starts at 0, which hides the seam of a
    // loop.
    c->tracks.push_back(Keys(AnimProp::Alpha, seconds, {{0, 0}, {0.1f, 1}, {0.7f, 1}, {0.999f, 0}, {1, 0}}));
    return c;
}

ClipPtr With(const ClipPtr& clip, std::vector<engine::AnimEvent> events) {
    auto c = std::make_shared<Clip>(*clip);
    c->events.insert(c->events.end(), events.begin(), events.end());
    // Keeps events in time order; for equal times the clip's own events stay ahead of the added
    // ones.
    std::stable_sort(c->events.begin(), c->events.end(), [](auto& a, auto& b) { return a.t < b.t; });
    return c;
}

ClipPtr OnChild(const ClipPtr& clip, const std::string& path) {
    auto c = std::make_shared<Clip>(*clip);
    // Prefixes rather than replaces, so a track on "Star" moved to "Panel" ends up on
    // "Panel/Star". Events are left as they are.
    for (auto& t : c->tracks) t.path = t.path.empty() ? path : path + "/" + t.path;
    return c;
}

ClipPtr Looping(const ClipPtr& clip) {
    auto c = std::make_shared<Clip>(*clip);
    c->end = ClipEnd::Loop;
    return c;
}

ClipPtr Calm(const ClipPtr& clip, float stepsPerSecond) {
    auto c = std::make_shared<Clip>(*clip);
    c->stepsPerSecond = stepsPerSecond;
    return c;
}

ClipPtr Holding(const ClipPtr& clip) {
    auto c = std::make_shared<Clip>(*clip);
    c->end = ClipEnd::Hold;
    return c;
}

ClipPtr Combine(std::string name, const std::vector<ClipPtr>& parts) {
    auto c = NewClip(std::move(name), 0);
    for (auto& p : parts) {
        if (!p) continue;
        // Parts keep their own timing and are not stretched: a 0.5 s part beside a 0.9 s one has
        // its last key at 0.5 s. A part's stepsPerSecond is not carried over, so Calm belongs
        // around the combined clip.
        c->length = std::max(c->length, p->length);
        c->tracks.insert(c->tracks.end(), p->tracks.begin(), p->tracks.end());
        c->events.insert(c->events.end(), p->events.begin(), p->events.end());
    }
    // If the first part is null the clip keeps NewClip's default, Idle, even when later parts loop
    // or hold.
    if (!parts.empty() && parts.front()) c->end = parts.front()->end;
    std::stable_sort(c->events.begin(), c->events.end(), [](auto& a, auto& b) { return a.t < b.t; });
    return c;
}

}  // namespace content::clips

namespace content {

// Null clips are skipped, so a scene may list optional ones. The returned reference lets the
// caller go on setting up the animator.
engine::Animator& AddAnimator(engine::GameObject& obj, std::vector<clips::ClipPtr> clipList, std::string idle) {
    auto& a = obj.Add<engine::Animator>();
    for (auto& c : clipList)
        if (c) a.clips.push_back(c);
    a.idle = std::move(idle);
    return a;
}

}  // namespace content
