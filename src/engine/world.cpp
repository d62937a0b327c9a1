// The world: scenes, creating and destroying objects, and the lifecycle rules that call the
// components' moments. The frame itself is in world_frame.cpp, routines in routine.cpp.
#include "engine/world.h"

#include <algorithm>
#include <unordered_set>

#include "engine/animator.h"
#include "engine/event_bus.h"
#include "engine/input.h"
#include "engine/internal/routine_state.h"
#include "engine/render.h"
#include "engine/services.h"

namespace engine {

namespace {
World* g_current = nullptr;
}

World::World(Platform platform)
    : platform_(platform),
      input_(std::make_unique<Input>()),
      drawList_(std::make_unique<DrawList>()),
      bus_(std::make_unique<EventBus>()) {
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

EventBus& World::bus() { return *bus_; }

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
    raw->id_ = Claim(raw);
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
    if (c->object_->destroyed_) {
        // Added to an object on its way out (by one of its own hooks): it never comes to life.
        c->live_ = false;
        return;
    }
    c->seq_ = NextSequence();
    c->id_ = Claim(c);
    components_.push_back(c);
    uncreated_.push_back(c);
    creationDue_ = true;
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

std::vector<Component*> World::Snapshot(const GameObject& o) {
    // Every walk that calls component hooks walks a copy: a hook may add components to its own
    // object, which moves the live list.
    std::vector<Component*> out;
    out.reserve(o.components_.size());
    for (auto& c : o.components_) out.push_back(c.get());
    return out;
}

Id World::Claim(void* target) {
    uint32_t index;
    if (!freeSlots_.empty()) {
        index = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        index = static_cast<uint32_t>(slots_.size());
        slots_.push_back({});
    }
    slots_[index].target = target;
    return {index, slots_[index].generation};
}

void World::Release(Id id) {
    if (id.index >= slots_.size() || slots_[id.index].generation != id.generation) return;
    Slot& s = slots_[id.index];
    s.target = nullptr;
    // A slot whose generation would wrap is retired instead, so no old id can ever match again.
    if (++s.generation != 0) freeSlots_.push_back(id.index);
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
    width = std::max(1, width);
    height = std::max(1, height);
    if (width == screenW_ && height == screenH_) return;
    screenW_ = width;
    screenH_ = height;
    ++screenChanges_;
    input_->CancelAll();
}

void World::SetScreenMetrics(const ScreenMetrics& m) {
    screenMetrics_ = m;
    if (!(screenMetrics_.pixelsPerPoint > 0)) screenMetrics_.pixelsPerPoint = 1;
    ++screenChanges_;
}

Camera* World::MainCamera() const {
    for (Camera* c : cameras_)
        if (c && c->live_ && c->main && c->enabled && c->object_->activeInHierarchy()) return c;
    return nullptr;
}

// ---- lifecycle

void World::FlushCreation() {
    if (building_ || !creationDue_) return;
    creationDue_ = false;  // set again by what the creation steps below make or switch on
    std::vector<Component*> now;
    std::vector<Component*> later;
    for (Component* c : uncreated_) {
        if (!c->live_) continue;
        if (c->object_->activeInHierarchy())
            now.push_back(c);
        else
            later.push_back(c);
    }
    uncreated_ = std::move(later);
    if (now.empty()) return;
    for (Component* c : now) {
        if (!c->live_ || c->created_ || !c->object_->activeInHierarchy()) continue;
        c->created_ = true;
        c->OnCreate();
    }
    for (Component* c : now) {
        if (!c->live_ || !c->created_ || c->active_ || !c->object_->activeInHierarchy()) continue;
        c->active_ = true;
        c->OnActivate();
    }
    for (Component* c : now)
        if (c->live_ && c->created_) unstarted_.push_back(c);
    // Creation steps may have made more objects.
    if (creationDue_ && !uncreated_.empty()) {
        bool more = std::any_of(uncreated_.begin(), uncreated_.end(),
                                [](Component* c) { return c->live_ && c->object_->activeInHierarchy(); });
        if (more) FlushCreation();
    }
}

void World::ObjectActivated(GameObject& root, const std::vector<GameObject*>& changed) {
    (void)root;
    creationDue_ = true;
    if (building_) return;
    FlushCreation();  // first activation creates
    std::vector<Component*> comps;
    for (GameObject* o : changed)
        for (Component* c : Snapshot(*o))
            if (c->live_ && c->created_ && !c->active_) comps.push_back(c);
    std::sort(comps.begin(), comps.end(), [](Component* a, Component* b) { return a->seq_ < b->seq_; });
    for (Component* c : comps) {
        if (!c->live_ || c->active_ || !c->object_->activeInHierarchy()) continue;
        c->active_ = true;
        c->OnActivate();
    }
}

void World::ObjectDeactivated(const std::vector<GameObject*>& changed) {
    for (GameObject* o : changed) {
        KillRoutinesOf(o, false);
        for (Component* c : Snapshot(*o)) {
            if (c->live_ && c->active_) {
                c->active_ = false;
                c->OnDeactivate();
            }
        }
    }
    DropPressesOn(changed);
}

// A press whose object goes away ends without a word: nothing is left to tell.
void World::DropPressesOn(const std::vector<GameObject*>& objects) {
    if (presses_.empty() || objects.empty()) return;
    std::unordered_set<const GameObject*> gone(objects.begin(), objects.end());
    for (Press& p : presses_)
        if (gone.count(p.target)) p.target = nullptr;
}

GameObject* World::pressedObject(int finger) const {
    for (const Press& p : presses_)
        if (p.finger == finger) return p.target;
    return nullptr;
}

GameObject* World::pressedObject() const {
    for (const Touch& t : input_->touches())
        for (const Press& p : presses_)
            if (p.finger == t.fingerId && p.target) return p.target;
    return nullptr;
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
    KillRoutinesOf(obj, true);
    for (Component* c : Snapshot(*obj)) {
        if (c->live_ && c->active_) {
            c->active_ = false;
            c->OnDeactivate();
        }
    }
    for (Component* c : Snapshot(*obj))
        if (c->live_ && c->created_) c->OnDestroyed();
    // No hooks here, so the live list is walked: it also ends what the hooks above added.
    for (auto& c : obj->components_) {
        if (!c->live_) continue;
        c->live_ = false;
        Release(c->id_);
    }
    Release(obj->id_);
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
    // Fingers on the screen stay there, but what they pressed or carried has gone: the new scene
    // answers only touches that begin in it.
    presses_.clear();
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

}  // namespace engine
