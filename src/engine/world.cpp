#include "engine/world.h"

#include <algorithm>
#include <exception>

#include "engine/animator.h"
#include "engine/event_bus.h"
#include "engine/input.h"
#include "engine/render.h"
#include "engine/services.h"

namespace engine {

namespace {
World* g_current = nullptr;
}

// ---------------------------------------------------------------------------------------------
// Routines

void Routine::promise_type::unhandled_exception() {
    // Game code reports no errors by exception; one that escapes a routine ends that routine only.
    if (state && state->world) {
        try {
            throw;
        } catch (const std::exception& e) {
            state->world->log().Error(std::string("routine ended by an error: ") + e.what());
        } catch (...) {
            state->world->log().Error("routine ended by an error");
        }
    }
}

void Wait::await_suspend(Routine::Handle h) const noexcept {
    RoutineState* st = h.promise().state;
    st->wait = WaitKind::Seconds;
    st->suspendFrame = st->world->time().frame;
    st->wakeTime = st->world->time().time + static_cast<double>(seconds);
}

void EndOfFrame::await_suspend(Routine::Handle h) const noexcept {
    RoutineState* st = h.promise().state;
    st->wait = WaitKind::EndOfFrame;
    st->eofEpoch = st->world->eofEpoch();
}

// ---------------------------------------------------------------------------------------------
// Component

World& Component::world() const { return object_->world(); }

RoutineId Component::StartRoutine(Routine r) { return world().Start(std::move(r), *object_, object_); }

RoutineId Component::StartRoutineOn(GameObject& runner, Routine r) {
    return world().Start(std::move(r), runner, object_);
}

void Component::StopRoutine(RoutineId id) { world().Stop(id); }

void Component::DefineOperation(std::string name, std::function<void()> fn) {
    for (auto& op : ops_)
        if (op.first == name) {
            op.second = std::move(fn);
            return;
        }
    ops_.emplace_back(std::move(name), std::move(fn));
}

bool Component::CallOperation(std::string_view name) {
    for (auto& op : ops_)
        if (op.first == name) {
            auto fn = op.second;  // the operation may redefine itself
            fn();
            return true;
        }
    return false;
}

Routine Component::DelayedCall(std::string name, float delay) {
    co_await Wait{delay};
    CallOperation(name);
}

void Component::CallLater(std::string name, float delaySeconds) { StartRoutine(DelayedCall(std::move(name), delaySeconds)); }

// ---------------------------------------------------------------------------------------------
// GameObject

void GameObject::Attach(std::unique_ptr<Component> c) {
    c->object_ = this;
    Component* raw = c.get();
    components_.push_back(std::move(c));
    world_->AddComponent(raw);
}

Mat GameObject::WorldMatrix() const {
    Mat m = LocalMatrix();
    for (GameObject* p = parent_; p; p = p->parent_) m = p->LocalMatrix() * m;
    return m;
}

Vec3 GameObject::Position() const {
    return parent_ ? parent_->WorldMatrix().Point(localPosition) : localPosition;
}

void GameObject::SetPosition(Vec3 w) {
    localPosition = parent_ ? parent_->WorldMatrix().Inverse().Point(w) : w;
}

Quat GameObject::Rotation() const {
    Quat q = localRotation;
    for (GameObject* p = parent_; p; p = p->parent_) q = p->localRotation * q;
    return q;
}

void GameObject::SetRotation(Quat w) {
    localRotation = parent_ ? Normalize(parent_->Rotation().Conjugate() * w) : w;
}

Vec3 GameObject::LossyScale() const {
    Vec3 s = localScale;
    for (GameObject* p = parent_; p; p = p->parent_) s = Scale(s, p->localScale);
    return s;
}

void GameObject::Translate(Vec3 along) { localPosition += localRotation.Rotate(along); }

void GameObject::SetParent(GameObject* p, bool keepWorld) {
    if (p == parent_ || p == this || destroyed_) return;
    for (GameObject* a = p; a; a = a->parent_)
        if (a == this) return;  // would make a cycle
    Vec3 wp = Position();
    Quat wr = Rotation();
    Vec3 ws = LossyScale();
    if (parent_) {
        auto& sib = parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    } else {
        world_->Unroot(this);
    }
    parent_ = p;
    if (p) {
        p->children_.push_back(this);
    } else {
        world_->Reroot(this);
    }
    if (keepWorld) {
        SetPosition(wp);
        SetRotation(wr);
        Vec3 ps = p ? p->LossyScale() : Vec3{1, 1, 1};
        auto div = [](float a, float b) { return b != 0 ? a / b : a; };
        localScale = {div(ws.x, ps.x), div(ws.y, ps.y), div(ws.z, ps.z)};
    }
    bool parentActive = !p || p->activeInHierarchy_;
    bool was = activeInHierarchy_;
    std::vector<GameObject*> changed;
    UpdateActiveInHierarchy(parentActive, changed);
    if (!was && activeInHierarchy_) world_->ObjectActivated(*this, changed);
    if (was && !activeInHierarchy_) world_->ObjectDeactivated(changed);
}

void GameObject::UpdateActiveInHierarchy(bool parentActive, std::vector<GameObject*>& changed) {
    bool now = parentActive && activeSelf_;
    if (now != activeInHierarchy_) {
        activeInHierarchy_ = now;
        changed.push_back(this);
    }
    for (GameObject* c : children_) c->UpdateActiveInHierarchy(now, changed);
}

void GameObject::SetActive(bool active) {
    if (destroyed_ || activeSelf_ == active) return;
    activeSelf_ = active;
    std::vector<GameObject*> changed;
    UpdateActiveInHierarchy(!parent_ || parent_->activeInHierarchy_, changed);
    if (changed.empty()) return;
    if (active)
        world_->ObjectActivated(*this, changed);
    else
        world_->ObjectDeactivated(changed);
}

GameObject* GameObject::Child(std::string_view childName) const {
    for (GameObject* c : children_)
        if (c->name == childName && !c->destroyed_) return c;
    return nullptr;
}

GameObject* GameObject::Find(std::string_view path) const {
    const GameObject* cur = this;
    while (!path.empty() && cur) {
        size_t slash = path.find('/');
        std::string_view head = path.substr(0, slash);
        cur = cur->Child(head);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<GameObject*>(cur);
}

std::string GameObject::Path() const { return parent_ ? parent_->Path() + "/" + name : name; }

bool GameObject::SendOperation(std::string_view op) {
    bool any = false;
    // Copy the list: an operation may add components.
    std::vector<Component*> comps;
    for (auto& c : components_) comps.push_back(c.get());
    for (Component* c : comps)
        if (c->live_ && c->CallOperation(op)) any = true;
    return any;
}

// ---------------------------------------------------------------------------------------------
// World

World::World(Platform platform)
    : platform_(platform), input_(std::make_unique<Input>()), drawList_(std::make_unique<DrawList>()) {
    g_current = this;
}

World::~World() {
    // Take every object down properly so that listeners leave the bus and routines end.
    auto roots = roots_;
    for (GameObject* r : roots) Destroy(*r);
    for (auto& st : routines_)
        if (st->handle) st->handle.destroy();
    routines_.clear();
    graveyard_.clear();
    objects_.clear();
    if (g_current == this) g_current = nullptr;
}

World* World::Current() { return g_current; }

EventBus& World::bus() { return EventBus::Instance(); }

void World::RegisterScene(int index, SceneBuilder builder) {
    for (auto& s : scenes_)
        if (s.first == index) {
            s.second = std::move(builder);
            return;
        }
    scenes_.emplace_back(index, std::move(builder));
}

bool World::HasScene(int index) const {
    return std::any_of(scenes_.begin(), scenes_.end(), [&](auto& s) { return s.first == index; });
}

void World::LoadScene(int index) { pendingScene_ = index; }

GameObject& World::Create(std::string name, GameObject* parent) {
    auto obj = std::unique_ptr<GameObject>(new GameObject(*this));
    GameObject* raw = obj.get();
    raw->name = std::move(name);
    raw->seq_ = NextSequence();
    objects_.push_back(std::move(obj));
    if (parent) {
        raw->parent_ = parent;
        parent->children_.push_back(raw);
        raw->activeInHierarchy_ = parent->activeInHierarchy_;
    } else {
        roots_.push_back(raw);
    }
    return *raw;
}

GameObject& World::Instantiate(const Template& t, GameObject* parent) {
    bool wasBuilding = building_;
    building_ = true;
    GameObject& root = t(*this, parent);
    building_ = wasBuilding;
    if (!building_) FlushCreation();
    return root;
}

void World::AddComponent(Component* c) {
    c->seq_ = NextSequence();
    components_.push_back(c);
    uncreated_.push_back(c);
    c->OnAttach();
    // Objects made outside a scene build or a template come to life at the start of the next
    // frame, so that whoever made them can fill in their fields first.
}

bool World::IsLive(const Component* c) const {
    if (!c) return false;
    for (auto* k : components_)
        if (k == c) return k->live_;
    return false;
}

void World::Unroot(GameObject* o) { roots_.erase(std::remove(roots_.begin(), roots_.end(), o), roots_.end()); }
void World::Reroot(GameObject* o) { roots_.push_back(o); }

void World::KeepAcrossLoads(GameObject& obj) {
    if (obj.parent_) obj.SetParent(nullptr, true);
    obj.survives_ = true;
}

GameObject* World::Find(std::string_view path) const {
    size_t slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    for (GameObject* r : roots_) {
        if (r->name != head || r->destroyed_) continue;
        if (slash == std::string_view::npos) return r;
        if (GameObject* f = r->Find(path.substr(slash + 1))) return f;
    }
    return nullptr;
}

void World::SetScreenSize(int width, int height) {
    screenW_ = std::max(1, width);
    screenH_ = std::max(1, height);
}

Camera* World::MainCamera() const {
    for (Camera* c : cameras_)
        if (c && c->live_ && c->main && c->enabled && c->object_->ActiveInHierarchy()) return c;
    return nullptr;
}

// ---- lifecycle

void World::FlushCreation() {
    if (building_) return;
    std::vector<Component*> now;
    std::vector<Component*> later;
    for (Component* c : uncreated_) {
        if (!c->live_) continue;
        if (c->object_->ActiveInHierarchy())
            now.push_back(c);
        else
            later.push_back(c);
    }
    uncreated_ = std::move(later);
    if (now.empty()) return;
    for (Component* c : now) {
        if (!c->live_ || c->created_ || !c->object_->ActiveInHierarchy()) continue;
        c->created_ = true;
        c->OnCreate();
    }
    for (Component* c : now) {
        if (!c->live_ || !c->created_ || c->active_ || !c->object_->ActiveInHierarchy()) continue;
        c->active_ = true;
        c->OnActivate();
    }
    for (Component* c : now)
        if (c->live_ && c->created_) unstarted_.push_back(c);
    // Creation steps may have made more objects.
    if (!uncreated_.empty()) {
        bool more = std::any_of(uncreated_.begin(), uncreated_.end(),
                                [](Component* c) { return c->live_ && c->object_->ActiveInHierarchy(); });
        if (more) FlushCreation();
    }
}

void World::ObjectActivated(GameObject& root, const std::vector<GameObject*>& changed) {
    (void)root;
    if (building_) return;
    FlushCreation();  // first activation creates
    std::vector<Component*> comps;
    for (GameObject* o : changed)
        for (auto& c : o->components_)
            if (c->live_ && c->created_ && !c->active_) comps.push_back(c.get());
    std::sort(comps.begin(), comps.end(), [](Component* a, Component* b) { return a->seq_ < b->seq_; });
    for (Component* c : comps) {
        if (!c->live_ || c->active_ || !c->object_->ActiveInHierarchy()) continue;
        c->active_ = true;
        c->OnActivate();
    }
}

void World::ObjectDeactivated(const std::vector<GameObject*>& changed) {
    for (GameObject* o : changed) {
        KillRoutinesOf(o, false);
        for (auto& c : o->components_) {
            if (c->live_ && c->active_) {
                c->active_ = false;
                c->OnDeactivate();
            }
        }
    }
    if (pressed_) {
        for (GameObject* o : changed)
            if (o == pressed_) pressed_ = nullptr;
    }
}

void World::RunStarts() {
    // Starts may create or activate objects whose starts then run in the same pass.
    for (int guard = 0; guard < 64 && !unstarted_.empty(); ++guard) {
        std::vector<Component*> batch;
        batch.swap(unstarted_);
        std::vector<Component*> keep;
        for (Component* c : batch) {
            if (!c->live_ || c->started_) continue;
            if (!c->active_) {
                keep.push_back(c);  // starts when it is first active again
                continue;
            }
            c->started_ = true;
            c->OnStart();
        }
        unstarted_.insert(unstarted_.end(), keep.begin(), keep.end());
        if (std::all_of(unstarted_.begin(), unstarted_.end(), [](Component* c) { return !c->live_ || !c->active_; }))
            break;
    }
}

void World::Destroy(GameObject& obj) {
    if (obj.destroyed_) return;
    if (obj.parent_) {
        auto& sib = obj.parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), &obj), sib.end());
        obj.parent_ = nullptr;
    } else {
        Unroot(&obj);
    }
    DestroyTree(&obj);
}

void World::DestroyTree(GameObject* obj) {
    obj->destroyed_ = true;
    if (pressed_ == obj) pressed_ = nullptr;
    KillRoutinesOf(obj, true);
    for (auto& c : obj->components_) {
        if (c->active_) {
            c->active_ = false;
            c->OnDeactivate();
        }
    }
    for (auto& c : obj->components_) {
        if (c->created_) c->OnDestroyed();
        c->live_ = false;
    }
    auto kids = obj->children_;
    for (GameObject* k : kids) DestroyTree(k);
    obj->children_.clear();
    registriesDirty_ = true;
    for (auto& up : objects_) {
        if (up.get() == obj) {
            graveyard_.push_back(std::move(up));
            break;
        }
    }
}

void World::ApplySceneLoad() {
    if (pendingScene_ < 0) return;
    int index = pendingScene_;
    pendingScene_ = -1;
    auto roots = roots_;
    for (GameObject* r : roots)
        if (!r->survives_) Destroy(*r);
    input_->LoseAll();
    pressed_ = nullptr;
    auto it = std::find_if(scenes_.begin(), scenes_.end(), [&](auto& s) { return s.first == index; });
    sceneIndex_ = index;
    ++sceneLoads_;
    if (it == scenes_.end()) {
        log().Error("scene " + std::to_string(index) + " does not exist");
        return;
    }
    building_ = true;
    it->second(*this);
    building_ = false;
    FlushCreation();
}

// ---- routines

RoutineId World::Start(Routine r, GameObject& runner, GameObject* self) {
    Routine::Handle h = r.Release();
    if (!h) return 0;
    // A routine cannot be run by an object that is inactive or gone.
    if (runner.destroyed_ || !runner.activeInHierarchy_ || (self && self->destroyed_)) {
        h.destroy();
        return 0;
    }
    auto st = std::make_unique<RoutineState>();
    st->id = ++nextRoutine_;
    st->world = this;
    st->handle = h;
    st->runner = &runner;
    st->self = self;
    h.promise().state = st.get();
    RoutineState* raw = st.get();
    routines_.push_back(std::move(st));
    Resume(*raw);
    return raw->id;
}

void World::Resume(RoutineState& st) {
    st.running = true;
    st.handle.resume();
    st.running = false;
    if (st.handle.done() || st.dead) {
        st.dead = true;
        st.handle.destroy();
        st.handle = nullptr;
    }
}

void World::Stop(RoutineId id) {
    if (id == 0) return;
    for (auto& st : routines_) {
        if (st->id != id || st->dead) continue;
        st->dead = true;
        if (!st->running && st->handle) {
            st->handle.destroy();
            st->handle = nullptr;
        }
    }
}

void World::KillRoutinesOf(GameObject* obj, bool selfToo) {
    for (auto& st : routines_) {
        if (st->dead) continue;
        if (st->runner == obj || (selfToo && st->self == obj)) {
            st->dead = true;
            if (!st->running && st->handle) {
                st->handle.destroy();
                st->handle = nullptr;
            }
        }
    }
}

size_t World::RunningRoutines() const {
    return static_cast<size_t>(std::count_if(routines_.begin(), routines_.end(), [](auto& s) { return !s->dead; }));
}

void World::ResumeRoutines(bool endOfFrame) {
    size_t n = routines_.size();
    uint64_t frame = time_.frame;
    double now = time_.time;
    for (size_t i = 0; i < n; ++i) {
        RoutineState& st = *routines_[i];
        if (st.dead || st.running) continue;
        if (endOfFrame) {
            if (st.wait != WaitKind::EndOfFrame || st.eofEpoch >= eofEpoch_) continue;
        } else {
            if (st.wait != WaitKind::Seconds || st.suspendFrame >= frame) continue;
            if (now + 1e-6 < st.wakeTime) continue;
        }
        Resume(st);
    }
}

// ---- frame phases

void World::DeliverPresses() {
    if (input_->touchCount() == 0) {
        if (pressed_) {
            // The touch vanished without an end: the press ends, not over anything.
            GameObject* p = pressed_;
            pressed_ = nullptr;
            for (auto& c : p->components_)
                if (c->live_ && c->active_) c->OnPressEnd(false);
        }
        return;
    }
    const Touch& t = input_->GetTouch(0);
    Camera* cam = MainCamera();
    if (!cam) return;
    Vec2 p = cam->ScreenToWorld(t.position).xy();
    if (t.phase == TouchPhase::Began) {
        BoxCollider* best = nullptr;
        int bestOrder = 0;
        float bestDepth = 0;
        for (BoxCollider* c : colliders_) {
            if (!c || !c->live_ || !c->enabled || !c->object_->ActiveInHierarchy()) continue;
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
        pressed_ = best ? best->object_ : nullptr;
        if (pressed_) {
            GameObject* target = pressed_;
            std::vector<Component*> comps;
            for (auto& c : target->components_) comps.push_back(c.get());
            for (Component* c : comps)
                if (c->live_ && c->active_) c->OnPressBegin();
        }
    } else if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) {
        if (!pressed_) return;
        GameObject* target = pressed_;
        pressed_ = nullptr;
        bool over = false;
        if (t.phase == TouchPhase::Ended)
            if (auto* c = target->Get<BoxCollider>()) over = c->enabled && c->OverlapPoint(p);
        std::vector<Component*> comps;
        for (auto& c : target->components_) comps.push_back(c.get());
        for (Component* c : comps)
            if (c->live_ && c->active_) c->OnPressEnd(over);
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
        if (!d || !d->live_ || !d->enabled || !d->object_->ActiveInHierarchy()) continue;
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
void World::Tick(float frameSeconds) {
    time_.deltaTime = std::max(0.0f, frameSeconds) * time_.timeScale;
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
