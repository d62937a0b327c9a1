// Scene objects: a name, an active flag, a transform with a parent and ordered children, and the
// components that give the object its behaviour.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"

namespace engine {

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
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    bool destroyed() const { return destroyed_; }
    bool survivesLoads() const { return survives_; }
    uint64_t sequence() const { return seq_; }
    Id id() const { return id_; }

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
    Id id_{};
};

}  // namespace engine
