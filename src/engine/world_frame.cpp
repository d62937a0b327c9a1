// One frame of the world, and the phases it runs in order.
#include "engine/world.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/animator.h"
#include "engine/input.h"
#include "engine/internal/routine_state.h"
#include "engine/render.h"

namespace engine {

// Every finger presses on its own: a touch that begins goes to the frontmost enabled collider
// under it, and its end goes to that same collider wherever the finger lifts. A finger that
// vanishes from the touch list (focus lost) ends its press, not over anything. Ends come before
// begins, so a finger id pressed again in one frame ends its old press first.
void World::DeliverPresses() {
    const std::vector<Touch>& touches = input_->touches();
    Camera* cam = MainCamera();
    auto onCollider = [&](const Touch& t) { return cam->ScreenToWorld(t.position).xy(); };
    auto tell = [](GameObject* target, auto&& call) {
        for (Component* c : Snapshot(*target))
            if (c->live_ && c->active_) call(c);
    };

    if (!presses_.empty()) {
        // The touch each finger has this frame; a touch that begins is a new press, not the old one.
        std::unordered_map<int, const Touch*> now;
        now.reserve(touches.size());
        for (const Touch& t : touches)
            if (t.phase != TouchPhase::Began) now.emplace(t.fingerId, &t);
        std::vector<std::pair<GameObject*, bool>> ended;
        size_t kept = 0;
        for (size_t i = 0; i < presses_.size(); ++i) {
            Press& p = presses_[i];
            auto it = now.find(p.finger);
            const Touch* t = it == now.end() ? nullptr : it->second;
            if (t && t->phase != TouchPhase::Ended && t->phase != TouchPhase::Canceled) {
                presses_[kept++] = p;
                continue;
            }
            if (!p.target) continue;
            bool over = false;
            if (t && t->phase == TouchPhase::Ended && cam)
                if (auto* c = p.target->Get<BoxCollider>()) over = c->enabled && c->OverlapPoint(onCollider(*t));
            ended.emplace_back(p.target, over);
        }
        presses_.resize(kept);
        // An end may destroy or switch off the objects of later ends (destroyed objects stay in
        // memory until the frame is over); those hear nothing.
        for (auto [target, over] : ended)
            if (!target->destroyed_ && target->activeInHierarchy())
                tell(target, [over = over](Component* c) { c->OnPressEnd(over); });
    }

    if (!cam) return;
    for (const Touch& t : touches) {
        if (t.phase != TouchPhase::Began) continue;
        Vec2 p = onCollider(t);
        BoxCollider* best = nullptr;
        int bestOrder = 0;
        float bestDepth = 0;
        for (BoxCollider* c : colliders_) {
            if (!c || !c->live_ || !c->enabled || !c->object_->activeInHierarchy()) continue;
            if (!c->OverlapPoint(p)) continue;
            auto* r = c->object_->Get<Drawable>();
            int order = r ? r->sortingOrder : 0;
            float depth = c->object_->Position().z;
            bool better = !best || order > bestOrder || (order == bestOrder && depth < bestDepth) ||
                          (order == bestOrder && depth == bestDepth && c->seq_ > best->seq_);
            if (better) {
                best = c;
                bestOrder = order;
                bestDepth = depth;
            }
        }
        if (!best) continue;
        GameObject* target = best->object_;
        presses_.push_back({t.fingerId, target});
        tell(target, [](Component* c) { c->OnPressBegin(); });
    }
}

void World::RunFrameSteps() {
    size_t n = components_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = components_[i];
        if (!c || !c->live_ || !c->started_ || !c->active_ || !c->enabled) continue;
        c->OnFrame();
    }
}

void World::AdvanceAnimators() {
    size_t n = animators_.size();
    for (size_t i = 0; i < n; ++i) {
        Animator* a = animators_[i];
        if (!a || !a->live_ || !a->active_ || !a->enabled) continue;
        a->Advance(time_.deltaTime);
    }
}

void World::GatherDrawList() {
    DrawList& dl = *drawList_;
    dl.items.clear();
    if (Camera* cam = MainCamera()) {
        dl.cameraCenter = cam->gameObject().Position().xy();
        dl.orthoSize = cam->orthographicSize;
        dl.background = cam->background;
    }
    for (Drawable* d : drawables_) {
        if (!d || !d->live_ || !d->enabled || !d->object_->activeInHierarchy()) continue;
        d->Gather(dl);
    }
    std::stable_sort(dl.items.begin(), dl.items.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.order != b.order) return a.order < b.order;
        if (a.depth != b.depth) return a.depth > b.depth;  // farther first
        return a.seq < b.seq;
    });
}

void World::Cleanup() {
    routines_.erase(std::remove_if(routines_.begin(), routines_.end(),
                                   [](const std::unique_ptr<RoutineState>& s) { return s->dead && !s->running; }),
                    routines_.end());
    if (registriesDirty_) {
        auto dead = [](const Component* c) { return !c || !c->live_; };
        components_.erase(std::remove_if(components_.begin(), components_.end(), dead), components_.end());
        uncreated_.erase(std::remove_if(uncreated_.begin(), uncreated_.end(), dead), uncreated_.end());
        unstarted_.erase(std::remove_if(unstarted_.begin(), unstarted_.end(), dead), unstarted_.end());
        drawables_.erase(std::remove_if(drawables_.begin(), drawables_.end(), dead), drawables_.end());
        colliders_.erase(std::remove_if(colliders_.begin(), colliders_.end(), dead), colliders_.end());
        animators_.erase(std::remove_if(animators_.begin(), animators_.end(), dead), animators_.end());
        cameras_.erase(std::remove_if(cameras_.begin(), cameras_.end(), dead), cameras_.end());
        objects_.erase(std::remove(objects_.begin(), objects_.end(), nullptr), objects_.end());
        graveyard_.clear();
        registriesDirty_ = false;
    }
}

// The order of one frame. Everything the game does happens in one of these steps.
bool Time::Beat(float perSecond) const {
    if (perSecond <= 0) return true;
    return std::floor(time * perSecond) != std::floor((time - deltaTime) * perSecond);
}

double Time::UntilBeat(float perSecond) const {
    if (perSecond <= 0) return 0;
    const double next = (std::floor(time * perSecond) + 1) / perSecond;
    return std::max(0.0, next - time);
}

void World::Tick(float frameSeconds) {
    float seconds = std::max(0.0f, frameSeconds);  // NaN becomes 0 too
    if (time_.maxDeltaTime > 0) seconds = std::min(seconds, time_.maxDeltaTime);
    time_.deltaTime = seconds * time_.timeScale;
    time_.time += time_.deltaTime;
    ++time_.frame;

    ApplySceneLoad();           // 1. a pending scene load: old objects go, the new scene is built and created
    FlushCreation();            // 2. creation and activation of objects made since the last frame,
    RunStarts();                //    then the start steps
    input_->Update();           // 3. the touch list of this frame
    DeliverPresses();           // 4. press begins and ends on colliders
    RunFrameSteps();            // 5. every frame step, in creation order
    ResumeRoutines(false);      // 6. routines and delayed calls that are due
    AdvanceAnimators();         // 7. animators write their poses and fire their events
    GatherDrawList();           // 8. the draw list
    ++eofEpoch_;                // 9. end-of-frame waits
    ResumeRoutines(true);
    Cleanup();                  // 10. destroyed objects and finished routines are freed
}

}  // namespace engine
