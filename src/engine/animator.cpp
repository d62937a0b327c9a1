/*
 * Plays keyframed clips on an object and the objects below it. SetTrigger picks a clip by name,
 * Begin binds its tracks to their targets and shows the first pose, and each Advance moves the
 * time on, sends the events passed and poses the targets through Apply. Position and rotation are
 * added on top of what the object has, scale multiplies a remembered rest scale, and the other
 * properties are set outright. The bound tracks point into current_, so they are valid only while
 * that clip is held.
 */
#include "engine/animator.h"

#include <cmath>

#include "engine/internal/world_access.h"
#include "engine/render.h"

namespace engine {

float Track::Sample(float t) const {
    // Times outside the keys take the nearest end value, so the loop below only sees times
    // strictly between the first and last key.
    if (keys.empty()) return 0;
    if (t <= keys.front().t) return keys.front().v;
    if (t >= keys.back().t) return keys.back().v;
    for (size_t i = 1; i < keys.size(); ++i) {
        // The first key at or after t ends the span. With keys at 0, 1, 1 and 2, a time of exactly
        // 1 takes the first of the pair, and anything later starts from the second.
        if (t <= keys[i].t) {
            const Key& a = keys[i - 1];
            const Key& b = keys[i];
            bool stepped = prop == AnimProp::SpriteSwap || prop == AnimProp::Active || prop == AnimProp::Enabled;
            // Sprite numbers and on/off states have no in-between, so they keep the earlier key's
            // value until the next key's time is reached.
            if (stepped || b.t <= a.t) return t < b.t ? a.v : b.v;
            // Between 0 at time 0 and 10 at time 1, a t of 0.25 gives 2.5.
            return a.v + (b.v - a.v) * (t - a.t) / (b.t - a.t);
        }
    }
    return keys.back().v;
}

void Animator::OnAttach() { WorldAccess::Register(world(), this); }

void Animator::OnStart() {
    if (!current_ && !idle.empty()) SetTrigger(idle);
}

bool Animator::Has(const std::string& clip) const {
    for (auto& c : clips)
        if (c->name == clip) return true;
    return false;
}

void Animator::SetTrigger(const std::string& name) {
    // Recorded even when no clip has this name; in that case the current clip simply plays on.
    triggers.push_back(name);
    for (auto& c : clips) {
        if (c->name == name) {
            // A clip that has finished does not count as interrupted, so the offset it ended on
            // stays.
            Begin(c, current_ && !finished_);
            return;
        }
    }
}

size_t Animator::RestOf(GameObject& target) {
    for (size_t i = 0; i < rests_.size(); ++i) {
        Rest& r = rests_[i];
        if (r.target != &target) continue;
        Vec3 now = target.localScale;
        // A scale still equal to the last one written is the animation's own, and the old rest
        // holds. With rest 2 and a clip cut at factor 1.5 the object stands at 3, yet the next
        // clip still multiplies 2, so restarts do not compound.
        if (!r.wrote || now.x != r.written.x || now.y != r.written.y) r.scale = now;  // code set it
        return i;
    }
    rests_.push_back({&target, target.localScale, target.localScale, false});
    return rests_.size() - 1;
}

void Animator::Begin(std::shared_ptr<const Clip> clip, bool interrupted) {
    if (interrupted) {
        // A clip cut short takes back the offsets and turns it added, so a clip that ends at no
        // offset leaves none however often it is restarted.
        for (auto& b : bound_) {
            // This must run before current_ is replaced, since b.track points into the old clip.
            GameObject* o = b.target.get();
            if (!o || b.applied == 0) continue;
            switch (b.track->prop) {
                case AnimProp::PosX: o->localPosition.x -= b.applied; break;
                case AnimProp::PosY: o->localPosition.y -= b.applied; break;
                case AnimProp::RotZ: o->localRotation = Normalize(o->localRotation * Quat::FromZ(-b.applied)); break;
                default: break;
            }
        }
    }
    current_ = std::move(clip);
    currentName_ = current_->name;
    t_ = 0;
    fresh_ = true;
    finished_ = false;
    bound_.clear();
    for (auto& tr : current_->tracks) {
        GameObject* target = tr.path.empty() ? &gameObject() : gameObject().Find(tr.path);
        // A track whose path finds no object is left out, and the rest of the clip plays without
        // it.
        if (!target) continue;
        bool scale = tr.prop == AnimProp::ScaleX || tr.prop == AnimProp::ScaleY;
        bound_.push_back({&tr, target, scale ? RestOf(*target) : 0, 0.0f});
    }
    // Shows the first pose at once instead of waiting for the next beat.
    if (enabled) Apply(0);
}

void Animator::Apply(float t) {
    for (auto& b : bound_) {
        GameObject* target = b.target.get();
        if (!target || target->destroyed()) continue;
        float v = b.track->Sample(t);
        GameObject& o = *target;
        switch (b.track->prop) {
            // Position and rotation tracks add the change since the last frame, so a piece that code
            // moves or snaps while a clip plays stays where the code put it.
            case AnimProp::PosX: o.localPosition.x += v - b.applied; b.applied = v; break;
            case AnimProp::PosY: o.localPosition.y += v - b.applied; b.applied = v; break;
            case AnimProp::ScaleX:
            case AnimProp::ScaleY: {
                // The factor applies to the rest scale, not the current one, so repeated frames do
                // not build up.
                Rest& r = rests_[b.rest];
                if (b.track->prop == AnimProp::ScaleX)
                    o.localScale.x = r.scale.x * v;
                else
                    o.localScale.y = r.scale.y * v;
                // Remembered so that RestOf can tell this scale from one set by code.
                r.written = o.localScale;
                r.wrote = true;
                break;
            }
            case AnimProp::RotZ:
                o.localRotation = Normalize(o.localRotation * Quat::FromZ(v - b.applied));
                b.applied = v;
                break;
            case AnimProp::Alpha:
                if (auto* r = o.Get<SpriteRenderer>()) r->color.a = v;
                break;
            case AnimProp::SpriteSwap: {
                // Rounded to the nearest index, with negatives taken as 0; an index past the list
                // leaves the sprite as it is.
                auto i = static_cast<size_t>(std::max(0.0f, std::round(v)));
                if (auto* r = o.Get<SpriteRenderer>(); r && i < b.track->sprites.size()) r->sprite = b.track->sprites[i];
                break;
            }
            case AnimProp::Active: o.SetActive(v >= 0.5f); break;
            case AnimProp::Enabled:
                if (auto* r = o.Get<SpriteRenderer>()) r->enabled = v >= 0.5f;
                break;
        }
    }
}

void Animator::Advance(float dt) {
    if (!current_ || !enabled) return;
    // Keeps the clip alive through this call even if current_ moves on, as the event loop and the
    // end handling still read it.
    std::shared_ptr<const Clip> hold = current_;  // an event may trigger another clip
    const Clip* clip = hold.get();
    // Starting below zero lets an event at time 0 fire on a clip's first frame.
    float prev = fresh_ ? -1.0f : t_;
    fresh_ = false;
    t_ += dt;
    // Timed events in (prev, t_]; the clip may be replaced by an event.
    for (auto& ev : clip->events) {
        if (ev.t > prev && ev.t <= t_) {
            gameObject().SendOperation(ev.operation);
            // The rest of this call belongs to the old clip; going on would pose the new clip's
            // tracks with the old clip's time.
            if (current_.get() != clip || !enabled || gameObject().destroyed()) return;
        }
    }
    if (t_ >= clip->length) {
        switch (clip->end) {
            case ClipEnd::Loop:
                if (world().time().Beat(clip->stepsPerSecond)) Apply(std::fmod(t_, clip->length > 0 ? clip->length : 1));
                // With length 1, a time of 1.05 carries on from 0.05. Setting fresh_ makes the
                // next frame look from before zero, so events within that 0.05 are not missed.
                t_ = clip->length > 0 ? std::fmod(t_, clip->length) : 0;
                fresh_ = true;
                return;
            case ClipEnd::Hold:
                // The end pose does not wait for a beat, so it is reached exactly.
                Apply(clip->length);
                t_ = clip->length;
                finished_ = true;
                return;
            case ClipEnd::Idle:
                Apply(clip->length);
                // Set before SetTrigger so that Begin sees a finished clip and keeps its final
                // offsets.
                finished_ = true;
                if (!idle.empty() && idle != clip->name) {
                    SetTrigger(idle);
                    // Takes off the entry SetTrigger has just added, so this automatic return to
                    // idle is not listed as a trigger.
                    triggers.pop_back();
                } else {
                    current_ = nullptr;
                    bound_.clear();
                }
                return;
        }
    }
    if (world().time().Beat(clip->stepsPerSecond)) Apply(t_);
}

}  // namespace engine
