// The heart of the engine: scene objects, components, routines and the world that runs a frame.
//
// Naming: plain accessors are lowerCamel (world(), parent(), time()); operations are UpperCamel
// (SetParent, StartRoutine, LoadScene).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/coro.h"
#include "engine/math.h"

namespace engine {

class World;
class GameObject;
class Component;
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

// ---------------------------------------------------------------------------------------------
// Routines: frame-stepped C++20 coroutines. A routine runs its first part at once when started,
// then resumes when the wait it is suspended on is over. It belongs to the object that runs it
// and ends with its last step, when that object is deactivated or destroyed, or when the object
// whose method it is gets destroyed.

struct RoutineState;
using RoutineId = uint64_t;  // 0 = no routine

class Routine {
public:
    struct promise_type {
        RoutineState* state = nullptr;
        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = nullptr; }
    Routine& operator=(Routine&&) = delete;
    Routine(const Routine&) = delete;
    ~Routine() {
        if (h_) h_.destroy();
    }
    Handle Release() {
        Handle h = h_;
        h_ = nullptr;
        return h;
    }

private:
    explicit Routine(Handle h) : h_(h) {}
    Handle h_;
};

enum class WaitKind { Seconds, EndOfFrame };

struct RoutineState {
    RoutineId id = 0;
    World* world = nullptr;
    Routine::Handle handle{};
    GameObject* runner = nullptr;  // the object running it
    GameObject* self = nullptr;    // the object whose component's method it is (may equal runner)
    WaitKind wait = WaitKind::Seconds;
    double wakeTime = 0;
    uint64_t suspendFrame = 0;
    uint64_t eofEpoch = 0;
    bool dead = false;
    bool running = false;
};

// co_await Wait(N): resumes on the first frame at least N seconds later; Wait(0) on the next frame.
struct Wait {
    float seconds = 0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};
inline Wait NextFrame() { return Wait{0}; }

// co_await EndOfFrame(): resumes later in the same frame, after the draw list is gathered.
struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// ---------------------------------------------------------------------------------------------
// A listener identity: the same operation of the same instance, however often it is built again.

struct Action {
    const void* target = nullptr;
    std::string name;
    std::function<void()> fn;
    bool SameAs(const Action& o) const { return target == o.target && name == o.name; }
    void operator()() const {
        if (fn) fn();
    }
};

// ---------------------------------------------------------------------------------------------

struct Time {
    float deltaTime = 0;          // scaled frame time of the current frame
    float fixedDeltaTime = 0.02f; // the fixed physics step
    float timeScale = 1;
    double time = 0;              // game time of the current frame
    uint64_t frame = 0;
};

class Component {
public:
    virtual ~Component() = default;

    GameObject& gameObject() const { return *object_; }
    World& world() const;
    bool enabled = true;  // a disabled component gets no frame step; colliders, renderers and animators read it

    // The moments of a component's life.
    virtual void OnCreate() {}      // when its object first becomes active in the scene
    virtual void OnStart() {}       // when its scene starts, after every creation; later objects: before their first frame
    virtual void OnFrame() {}       // once per frame while active and enabled
    virtual void OnActivate() {}    // when it becomes active
    virtual void OnDeactivate() {}  // when it becomes inactive, also when destroyed
    virtual void OnDestroyed() {}   // when its object is destroyed (only if it was created)
    virtual void OnPressBegin() {}  // a press began on this object's collider
    virtual void OnPressEnd(bool over) { (void)over; }  // that press ended; over: the finger lifted on it

    // Routines run by this object, or by another object.
    RoutineId StartRoutine(Routine r);
    RoutineId StartRoutineOn(GameObject& runner, Routine r);
    void StopRoutine(RoutineId id);

    // Named operations, callable from animation events, control bindings and delayed calls.
    void DefineOperation(std::string name, std::function<void()> fn);
    bool CallOperation(std::string_view name);
    void CallLater(std::string name, float delaySeconds);  // a delayed call by name

    bool created() const { return created_; }
    bool started() const { return started_; }
    bool isActive() const { return active_; }
    uint64_t sequence() const { return seq_; }

protected:
    // Engine-internal: runs once when the component is attached to its object.
    virtual void OnAttach() {}

private:
    friend class World;
    friend class GameObject;
    Routine DelayedCall(std::string name, float delay);

    GameObject* object_ = nullptr;
    bool created_ = false, started_ = false, active_ = false, live_ = true;
    uint64_t seq_ = 0;
    std::vector<std::pair<std::string, std::function<void()>>> ops_;
};

class GameObject {
public:
    std::string name;
    Vec3 localPosition{};
    Quat localRotation{};
    Vec3 localScale{1, 1, 1};

    World& world() const { return *world_; }
    GameObject* parent() const { return parent_; }
    const std::vector<GameObject*>& children() const { return children_; }
    // Sets the parent; with keepWorld the world position, orientation and scale stay as they are.
    void SetParent(GameObject* p, bool keepWorld = true);

    Mat LocalMatrix() const { return Mat::TRS(localPosition, localRotation, localScale); }
    Mat WorldMatrix() const;
    Vec3 Position() const;
    void SetPosition(Vec3 world);
    Quat Rotation() const;
    void SetRotation(Quat world);
    Vec3 LossyScale() const;
    void Translate(Vec3 along);  // moves along the object's own axes

    bool activeSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    bool destroyed() const { return destroyed_; }
    bool survivesLoads() const { return survives_; }
    uint64_t sequence() const { return seq_; }

    template <class T, class... Args>
    T& Add(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *c;
        Attach(std::move(c));
        return ref;
    }
    template <class T>
    T* Get() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetAll() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    template <class T>
    T* GetInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (auto* t = Get<T>()) return t;
        for (auto* ch : children_)
            if (auto* t = ch->GetInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    GameObject* Child(std::string_view childName) const;
    GameObject* Find(std::string_view path) const;  // "A/B" below this object
    std::string Path() const;                        // "Root/Child/..."
    // Calls the named operation on every component of this object; true if any had it.
    bool SendOperation(std::string_view op);

private:
    friend class World;
    explicit GameObject(World& w) : world_(&w) {}
    void Attach(std::unique_ptr<Component> c);
    void UpdateActiveInHierarchy(bool parentActive, std::vector<GameObject*>& changed);

    World* world_;
    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true, activeInHierarchy_ = true, destroyed_ = false, survives_ = false;
    uint64_t seq_ = 0;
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
            if (c && c->live_ && (includeInactive || c->object_->ActiveInHierarchy()))
                if (auto* t = dynamic_cast<T*>(c)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindComponents(bool includeInactive = false) const {
        std::vector<T*> out;
        for (auto* c : components_)
            if (c && c->live_ && (includeInactive || c->object_->ActiveInHierarchy()))
                if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
        return out;
    }
    bool IsLive(const Component* c) const;

    // ---- one frame
    void Tick(float frameSeconds);

    // ---- screen and camera
    void SetScreenSize(int width, int height);
    int screenWidth() const { return screenW_; }
    int screenHeight() const { return screenH_; }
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

    // Routine bookkeeping used by components and awaiters.
    RoutineId Start(Routine r, GameObject& runner, GameObject* self);
    void Stop(RoutineId id);
    size_t RunningRoutines() const;

    // Engine-internal registries.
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
    uint64_t eofEpoch() const { return eofEpoch_; }

    // The object under the first touch that a press began on, if any.
    GameObject* pressedObject() const { return pressed_; }

private:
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

    Platform platform_;
    std::unique_ptr<Input> input_;
    std::unique_ptr<DrawList> drawList_;
    Time time_;
    int screenW_ = 1920, screenH_ = 1080;

    std::vector<std::pair<int, SceneBuilder>> scenes_;
    int sceneIndex_ = -1, pendingScene_ = -1, sceneLoads_ = 0;
    bool building_ = false;

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<GameObject*> roots_;
    std::vector<Component*> components_;     // in creation order; null once destroyed
    std::vector<Component*> uncreated_;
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

    GameObject* pressed_ = nullptr;
};

}  // namespace engine
