/*
 * Places scene objects in a tree and keeps each one's activity in step with its ancestors. World
 * values are not stored: a read walks up the parent links, and a world setter turns its value into
 * a local one. Moves in the tree and switches of the active flag run the same recursive update,
 * which gathers the objects that changed so that the world is told once.
 */
#include "engine/object.h"

#include <algorithm>

#include "engine/world.h"

namespace engine {

void GameObject::Attach(std::unique_ptr<Component> c) {
    // The back pointer must be set before the world hears of the component, and the raw pointer
    // taken before the move empties `c`.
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
    // The conjugate undoes the parent's turn only for unit quaternions; normalising keeps rounding
    // from building up.
    localRotation = parent_ ? Normalize(parent_->Rotation().Conjugate() * w) : w;
}

Vec3 GameObject::LossyScale() const {
    Vec3 s = localScale;
    // A plain product per axis that ignores rotation, so under a turned, unevenly scaled parent it
    // differs from the world matrix.
    for (GameObject* p = parent_; p; p = p->parent_) s = Scale(s, p->localScale);
    return s;
}

void GameObject::Translate(Vec3 along) { localPosition += localRotation.Rotate(along); }

void GameObject::SetParent(GameObject* p, bool keepWorld) {
    if (p == parent_ || p == this || destroyed_) return;
    for (GameObject* a = p; a; a = a->parent_)
        if (a == this) return;  // would make a cycle
    // The world pose is read while the old parent is still linked; the setters below then convert
    // it against the new one.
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
        // World scale 2 under a parent of 4 becomes 0.5; under a parent of 0 the division is
        // skipped and 2 stays.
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

// Parents enter `changed` before their children; a child that is switched off itself stays
// inactive and is not listed.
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
    // Under an inactive parent only the object's own flag changes, so there is nothing to tell.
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
    // "A/B" looks up A, then B below it; an empty path gives the object itself.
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

}  // namespace engine
