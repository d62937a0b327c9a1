// Animators play keyframed clips made in content. A trigger starts the clip of that name. While
// enabled, an animator writes only the properties its current clip animates, every frame; at a
// clip's end it loops, holds the last pose, or goes back to its idle clip. Switched off, it writes
// nothing and leaves the pose where it was.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/ref.h"
#include "engine/world.h"

namespace engine {

struct Sprite;

enum class AnimProp {
    PosX,        // offset from the rest position, added as the clip moves: code may move the object meanwhile
    PosY,
    ScaleX,      // factor on the object's rest scale: the scale code last gave it, never a pose a clip left
    ScaleY,
    RotZ,        // degrees of turn, added as the clip turns (like the position offsets)
    Alpha,       // the renderer's alpha, absolute
    SpriteSwap,  // index into the track's sprites
    Active,      // the object's active flag (value >= 0.5 is active)
    Enabled,     // the renderer's enabled flag
};

struct Key {
    float t;
    float v;
};

struct Track {
    std::string path;  // child path below the animator's object; empty for the object itself
    AnimProp prop;
    std::vector<Key> keys;
    std::vector<const Sprite*> sprites;  // for SpriteSwap
    float Sample(float t) const;
};

struct AnimEvent {
    float t;
    std::string operation;  // a named operation on the animator's object
};

enum class ClipEnd { Hold, Loop, Idle };

struct Clip {
    std::string name;
    float length = 1;
    ClipEnd end = ClipEnd::Hold;
    // 0: a new pose every frame. Otherwise the pose changes only on the beats of a clock that all
    // clips of this rate share (Time::Beat), so the life that
    // plays on by itself (breathing, twinkling) changes the picture a few times a second, every
    // such clip on the same frames, and the frames between them show nothing new. Events still
    // come at their own times, and a clip's first and last poses are written when they are due.
    float stepsPerSecond = 0;
    std::vector<Track> tracks;
    std::vector<AnimEvent> events;
};

using ClipSet = std::vector<std::shared_ptr<const Clip>>;

class Animator : public Component {
public:
    ClipSet clips;
    std::string idle;  // the clip played at start and after an Idle clip ends; may be empty

    // Starts the clip of that name from its beginning; a name without a clip does nothing.
    void SetTrigger(const std::string& name);
    const std::string& currentClip() const { return currentName_; }
    bool Has(const std::string& clip) const;
    // Called by the world every frame.
    void Advance(float dt);

    std::vector<std::string> triggers;  // every trigger received, for tests and traces

protected:
    void OnAttach() override;
    void OnStart() override;

private:
    // The scale a target rests at, and what this animator last wrote to it: when the two scales
    // still match at the next clip's start, no code has changed it and the rest stays as it was.
    struct Rest {
        Ref<GameObject> target;
        Vec3 scale;
        Vec3 written;
        bool wrote = false;
    };
    struct Bound {
        const Track* track;
        Ref<GameObject> target;
        size_t rest = 0;    // index into rests_, for scale tracks
        float applied = 0;  // the offset or turn already added, for position and rotation tracks
    };
    void Begin(std::shared_ptr<const Clip> clip, bool interrupted);
    void Apply(float t);
    size_t RestOf(GameObject& target);

    std::shared_ptr<const Clip> current_;
    std::string currentName_;
    float t_ = 0;
    bool fresh_ = false;
    bool finished_ = false;  // a Hold clip has reached its end pose
    std::vector<Bound> bound_;
    std::vector<Rest> rests_;
};

}  // namespace engine
