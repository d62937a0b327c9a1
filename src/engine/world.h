// The world that runs a frame: scenes, objects, the frame order and the services the host hands
// in. Objects, components and routines have their own headers; this one includes them all.
//
// Naming (CONTRIBUTING.md): accessors and predicates of stored state are lowerCamel (world(),
// parent(), activeInHierarchy()); operations and queries that compute are UpperCamel (SetParent,
// LoadScene, Position(), Find()).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "engine/screen.h"

namespace engine {

class LogSink;
class Clock;
class Opener;
class Random;
class KeyValueStore;
class Mixer;
class EventBus;
class Input;
class Camera;
class SpriteCatalog;
struct DrawList;
class Drawable;
class BoxCollider;
class Animator;

struct Time {
    float deltaTime = 0;          // scaled frame time of the current frame
    float fixedDeltaTime = 0.02f; // the fixed physics step
    float timeScale = 1;
    // A longer frame counts as this long, so a stall (a dragged window, a tab in the background)
    // never makes routines and motions jump. 0: no limit, for runs whose frame time is chosen
    // rather than measured.
    float maxDeltaTime = 0.1f;
    double time = 0;              // game time of the current frame
    uint64_t frame = 0;

    // Whether this frame reaches a beat of a clock ticking `perSecond` times a second of game time
    // (always, for 0 or less). Everything that steps on such a beat changes on the same frames.
    bool Beat(float perSecond) const;
    // Game seconds from this frame to the next such beat (0 for a rate of 0 or less).
    double UntilBeat(float perSecond) const;
};

// What the host hands the world. Every pointer must stay valid while the world lives.
struct Platform {
    LogSink* log = nullptr;
    KeyValueStore* store = nullptr;
    Mixer* mixer = nullptr;
    Clock* clock = nullptr;
    Opener* opener = nullptr;
    Random* random = nullptr;
    const SpriteCatalog* sprites = nullptr;
};

using SceneBuilder = std::function<void(World&)>;
// A template builds its objects at their stored placement and returns the root.
using Template = std::function<GameObject&(World&, GameObject* parent)>;

class World {
public:
    explicit World(Platform platform);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The world of this process (the last one made and not yet destroyed).
    static World* Current();

    // ---- scenes
    void RegisterScene(int index, SceneBuilder builder);
    bool HasScene(int index) const;
    void LoadScene(int index);  // takes effect at the start of the next frame
    int sceneIndex() const { return sceneIndex_; }
    int sceneLoads() const { return sceneLoads_; }
    int pendingScene() const { return pendingScene_; }  // -1 when no load is waiting for the next frame

    // ---- objects
    GameObject& Create(std::string name, GameObject* parent = nullptr);
    GameObject& Instantiate(const Template& t, GameObject* parent = nullptr);
    void Destroy(GameObject& obj);
    void KeepAcrossLoads(GameObject& obj);
    const std::vector<GameObject*>& roots() const { return roots_; }
    GameObject* Find(std::string_view path) const;
    template <class T>
    T* FindComponent(bool includeInactive = false) const {
        for (auto* c : components_)
            if (c && c->live_ && (includeInactive || c->object_->activeInHierarchy()))
                if (auto* t = dynamic_cast<T*>(c)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindComponents(bool includeInactive = false) const {
        std::vector<T*> out;
        for (auto* c : components_)
            if (c && c->live_ && (includeInactive || c->object_->activeInHierarchy()))
                if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
        return out;
    }
    bool IsLive(const Component* c) const;

    // ---- references: what an id points at, or null once its target is destroyed (engine/ref.h)
    void* Resolve(Id id) const {
        if (id.index >= slots_.size()) return nullptr;
        const Slot& s = slots_[id.index];
        return s.generation == id.generation ? s.target : nullptr;
    }
    bool IsAlive(Id id) const { return Resolve(id) != nullptr; }

    // ---- one frame
    void Tick(float frameSeconds);

    // ---- screen and camera
    // A new size (a turned device, a resized window) cancels every touch under way, so a piece
    // being dragged goes back to where it was picked up instead of landing somewhere it never saw.
    void SetScreenSize(int width, int height);
    int screenWidth() const { return screenW_; }
    int screenHeight() const { return screenH_; }
    // Counts the size changes, so that whatever lays itself out on the screen can tell it must refit.
    int screenChanges() const { return screenChanges_; }
    void SetScreenMetrics(const ScreenMetrics& m);
    const ScreenMetrics& screenMetrics() const { return screenMetrics_; }
    Camera* MainCamera() const;

    // ---- services
    Time& time() { return time_; }
    const Time& time() const { return time_; }
    Input& input() { return *input_; }
    LogSink& log() { return *platform_.log; }
    KeyValueStore& store() { return *platform_.store; }
    Mixer& mixer() { return *platform_.mixer; }
    Clock& clock() { return *platform_.clock; }
    Opener& opener() { return *platform_.opener; }
    Random& random() { return *platform_.random; }
    EventBus& bus();
    const SpriteCatalog& sprites() const { return *platform_.sprites; }
    const Platform& platform() const { return platform_; }
    const DrawList& drawList() const { return *drawList_; }
    void SetTimeScale(float s) { time_.timeScale = s; }
    // The game's own moments ("turn device"), for a trace of the run; nothing hears them unless
    // the host asks to.
    void Moment(std::string_view what) const {
        if (moments_) moments_(what);
    }
    void SetMomentListener(std::function<void(std::string_view)> listener) { moments_ = std::move(listener); }

    // How many routines are running (for tests and the frame benchmark).
    size_t RunningRoutines() const;

    // The object the press of this finger began on, if that press is still under way; without a
    // finger, the press of the first finger in the touch list that has one.
    GameObject* pressedObject(int finger) const;
    GameObject* pressedObject() const;

private:
    // The engine's own classes reach the registries and routine bookkeeping through
    // internal/world_access.h; game code never does.
    friend struct WorldAccess;
    friend class Component;
    friend class GameObject;
    friend struct Wait;
    friend struct EndOfFrame;

    RoutineId Start(Routine r, GameObject& runner, GameObject* self);
    void Stop(RoutineId id);
    void RegisterDrawable(Drawable* d) { drawables_.push_back(d); }
    void RegisterCollider(BoxCollider* c) { colliders_.push_back(c); }
    void RegisterAnimator(Animator* a) { animators_.push_back(a); }
    void RegisterCamera(Camera* c) { cameras_.push_back(c); }
    void AddComponent(Component* c);
    void ObjectActivated(GameObject& root, const std::vector<GameObject*>& changed);
    void ObjectDeactivated(const std::vector<GameObject*>& changed);
    void Unroot(GameObject* o);
    void Reroot(GameObject* o);
    uint64_t NextSequence() { return ++seq_; }
    Id Claim(void* target);
    void Release(Id id);
    uint64_t eofEpoch() const { return eofEpoch_; }

    void ApplySceneLoad();
    void FlushCreation();
    void RunStarts();
    void DeliverPresses();
    void RunFrameSteps();
    void ResumeRoutines(bool endOfFrame);
    void AdvanceAnimators();
    void GatherDrawList();
    void Cleanup();
    void KillRoutinesOf(GameObject* obj, bool selfToo);
    void DestroyTree(GameObject* obj);
    void Resume(RoutineState& st);
    static std::vector<Component*> Snapshot(const GameObject& o);

    Platform platform_;
    std::unique_ptr<Input> input_;
    std::unique_ptr<DrawList> drawList_;
    std::unique_ptr<EventBus> bus_;  // one per world, so that no listener outlives its world
    Time time_;
    int screenW_ = 1920, screenH_ = 1080;
    int screenChanges_ = 0;
    ScreenMetrics screenMetrics_{};
    std::function<void(std::string_view)> moments_;

    std::vector<std::pair<int, SceneBuilder>> scenes_;
    int sceneIndex_ = -1, pendingScene_ = -1, sceneLoads_ = 0;
    bool building_ = false;

    struct Slot {
        void* target = nullptr;
        uint32_t generation = 1;
    };
    std::vector<Slot> slots_;
    std::vector<uint32_t> freeSlots_;

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<GameObject*> roots_;
    std::vector<Component*> components_;     // in creation order; null once destroyed
    std::vector<Component*> uncreated_;
    // Whether a component was added or an object switched on since the last look through
    // uncreated_: the components of objects that stay off are not looked at every frame.
    bool creationDue_ = false;
    std::vector<Component*> unstarted_;
    std::vector<std::unique_ptr<GameObject>> graveyard_;
    std::vector<Drawable*> drawables_;
    std::vector<BoxCollider*> colliders_;
    std::vector<Animator*> animators_;
    std::vector<Camera*> cameras_;
    bool registriesDirty_ = false;

    std::vector<std::unique_ptr<RoutineState>> routines_;
    RoutineId nextRoutine_ = 0;
    uint64_t eofEpoch_ = 0;
    uint64_t seq_ = 0;

    // The presses under way, one per finger, in the order they began. Each ends on the object it
    // began on, wherever its finger lifts.
    struct Press {
        int finger;
        Ref<GameObject> target;  // null once the object is destroyed, cleared when it is deactivated
    };
    std::vector<Press> presses_;
    void DropPressesOn(const std::vector<GameObject*>& objects);
};

template <class T>
T* Ref<T>::get() const {
    static_assert(std::is_same_v<T, GameObject> || std::is_base_of_v<Component, T>,
                  "a Ref points at an object or a component");
    if (!world_) return nullptr;
    void* p = world_->Resolve(id_);
    if (!p) return nullptr;
    if constexpr (std::is_same_v<T, GameObject>)
        return static_cast<GameObject*>(p);
    else
        return static_cast<T*>(static_cast<Component*>(p));
}

}  // namespace engine
