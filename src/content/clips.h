// The animation clip library every scene builds its animators from.
//
// Each factory returns a finished clip under the trigger name it is given, so a scene reads
// `AddAnimator(door, {SwingOpen("Open", closed, open), SwingClosed("Close", closed, open)})`.
// Timing arguments are in seconds; distances are in the world units of the scene that uses them
// (the menu's unit is a reference pixel, the games' may differ), so distances are always passed in.
//
// What the engine's tracks mean (engine/animator.h), and what it implies here:
// - Position tracks are offsets from where the object stood when the clip started, scale tracks
//   factors on the scale it had then, rotation tracks degrees added to its orientation then; alpha
//   is absolute. So a clip started half-way through another one takes that half-way pose as its
//   rest: trigger motion clips on objects at rest, or the pose drifts with every retrigger.
// - Unless a factory says otherwise, a clip ends by going back to the animator's idle clip, or,
//   without one, by letting go: the last pose stays and code may move the object again.
// - `Hide` ends with the object switched off and its scale restored, and then lets go, so the
//   object can come back with `Show`, `Pop` or a plain switch-on from code, at its true size.
// - Tracks address the animator's own object with an empty path and a child by its path below
//   it ("Panel/Star"); `OnChild` moves a whole clip onto a child.
// - Timed events call a named operation on the animator's own object when the clip passes their
//   time, e.g. `With(Chew("Eat"), {{0.1f, "Laugh01"}})`; AnimatorSoundsController defines
//   Laugh01, FridgeClose, PatchJump, BoxOpen, BoxClose, ShopApplique and DestroyApplique.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/animator.h"

namespace content::clips {

using ClipPtr = std::shared_ptr<const engine::Clip>;

// ---- one-shot motions that come back to rest

// Grows from nothing to full size with a little overshoot.
ClipPtr Pop(std::string name, float seconds = 0.4f);
// Hops up by `height` and lands with a squash.
ClipPtr Bounce(std::string name, float height, float seconds = 0.5f);
// A short side-to-side wobble of `degrees`.
ClipPtr Wiggle(std::string name, float degrees = 12.0f, float seconds = 0.5f);
// Two small bobs, as a head nodding yes.
ClipPtr Nod(std::string name, float seconds = 0.6f);
// Squash and stretch three times: chewing ("Eat").
ClipPtr Chew(std::string name = "Eat", float seconds = 0.9f);
// Swells by `amount` and back, gently: wrap it in Looping for a control that breathes.
ClipPtr Pulse(std::string name, float amount = 0.06f, float seconds = 1.6f);
// Whole turns about the view axis.
ClipPtr Spin(std::string name, float turns = 1.0f, float seconds = 0.6f);

// Life while the child thinks: a slow breath over `seconds`, and near its end a little sway of
// `degrees` to each side. Loop it as a character's idle clip, with a different length per
// character so that they never move in step.
ClipPtr Breathe(std::string name, float seconds = 4.8f, float degrees = 3.0f);

// ---- appearing and going away

// Alpha from 0 to 1, and from 1 to 0.
ClipPtr FadeIn(std::string name, float seconds = 0.4f);
ClipPtr FadeOut(std::string name, float seconds = 0.4f);
// Switches the object on and pops it: a panel or a prize appearing. With a `delay` it stays at
// nothing for that long first (a bubble that waits for the picture it will show).
ClipPtr Show(std::string name = "Show", float seconds = 0.4f, float delay = 0);
// Swells a little and shrinks away. With `deactivate` the object is switched off at the end and
// its scale restored; without, it stays on at scale 0 (a later Pop would then stay at 0 too).
ClipPtr Hide(std::string name = "Hide", float seconds = 0.3f, bool deactivate = true);

// ---- pictures

// Shows sprites[1], sprites[2], ... each for `frameSeconds`, `cycles` times over, then goes back
// to sprites[0], e.g. {face, faceEating} for an eating face, {mouthShut, mouthOpen, mouthShut}
// for chewing. Fewer than two sprites make an empty clip.
ClipPtr SwapSprite(std::string name, std::vector<const engine::Sprite*> sprites, float frameSeconds = 0.3f,
                   int cycles = 1);
// A door turning on its hinges: it narrows to a sliver, the picture changes, and it widens again
// (the sprite's pivot is the hinge). The new picture stays.
ClipPtr SwingOpen(std::string name, const engine::Sprite* closed, const engine::Sprite* open, float seconds = 0.5f);
ClipPtr SwingClosed(std::string name, const engine::Sprite* closed, const engine::Sprite* open, float seconds = 0.5f);

// ---- the win

// Switches the object on and nothing else: the win object, whose parts bring their own motion.
ClipPtr SwitchOn(std::string name = "Show");
// A star's twinkle: swells, tips and settles; loop it, with a different length per star so the
// stars never pulse in step.
ClipPtr Twinkle(std::string name, float seconds = 1.2f);
// A cheer: waits `delay`, then hops by `height` with a happy tilt. Looped with a delay per
// character, a row of friends jumps in a wave.
ClipPtr Cheer(std::string name, float height, float seconds = 0.7f, float delay = 0);
// Flies off by (dx, dy) while turning `turns` times and fading out at the end, then comes back to
// where it started: loop it for confetti that keeps flying out of one spot, or steam that rises.
ClipPtr Fling(std::string name, float dx, float dy, float turns, float seconds);

// ---- putting clips together

// The same clip with timed events added.
ClipPtr With(const ClipPtr& clip, std::vector<engine::AnimEvent> events);
// The same clip moved onto the child at `path` below the animator's object.
ClipPtr OnChild(const ClipPtr& clip, const std::string& path);
// The same clip, repeating until another trigger, or holding its last pose for good.
ClipPtr Looping(const ClipPtr& clip);
ClipPtr Holding(const ClipPtr& clip);
// How often life that plays on by itself changes its pose: a cartoon's drawings on twos and
// threes, enough for a breath, a twinkle or a hop, and all of it on the same frames, so the window
// draws a few frames a second for it instead of every one.
inline constexpr float kLifeStepsPerSecond = 15;
// The same clip, stepping its pose on that shared beat (see engine::Clip::stepsPerSecond). For
// what plays on its own; what answers a touch keeps its every frame.
ClipPtr Calm(const ClipPtr& clip, float stepsPerSecond = kLifeStepsPerSecond);
// One clip named `name` that plays all of `parts` side by side; it lasts as long as the longest
// and ends the way the first one does.
ClipPtr Combine(std::string name, const std::vector<ClipPtr>& parts);

}  // namespace content::clips

namespace content {

// Puts an animator with these clips on the object; `idle` plays at start and after each
// one-shot clip (empty: none).
engine::Animator& AddAnimator(engine::GameObject& obj, std::vector<clips::ClipPtr> clipList, std::string idle = "");

}  // namespace content
