/*
 * Keeps the scene tree consistent: effective active flags, world transforms, sibling order and
 * ownership. World values are computed on request by walking up the parents, while the active and
 * persistent flags are stored per object and pushed down the subtree when they change. Each object
 * sits in exactly one owning list, its parent's or one of the engine's, so moving it means taking
 * its unique_ptr out of one list and putting it in another. The engine is told when an effective
 * active flag changes or a component is added.
 */
#include "platform/core/SceneObject.h"

#include <algorithm>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"

namespace vel {

bool ComponentDestroyed(const Component* c) {
    return c->IsDestroyed();
}

SceneObject::SceneObject(std::string n) : name(std::move(n)) {}
SceneObject::~SceneObject() = default;

void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active || destroyed_) return;
    activeSelf_ = active;
    bool parentActive = parent_ ? parent_->activeInHierarchy_ : true;
    // Under an inactive parent only the own flag changes: the effective flag stays false, so the
    // subtree and the engine need no update.
    if (activeInHierarchy_ == (parentActive && activeSelf_)) return;
    RefreshActive(parentActive);
    if (Engine::HasCurrent()) Engine::Current().ActiveChanged(this);
}

void SceneObject::RefreshActive(bool parentActive) {
    activeInHierarchy_ = parentActive && activeSelf_;
    for (auto& child : children_) child->RefreshActive(activeInHierarchy_);
}

Vec3 SceneObject::lossyScale() const {
    return parent_ ? parent_->lossyScale().Scaled(localScale_) : localScale_;
}

Vec3 SceneObject::position() const {
    if (!parent_) return localPosition_;
    return parent_->position() + localPosition_.Scaled(parent_->lossyScale());
}

// Inverts position(): with the parent at x 10 and world scale 2, a world x of 16 gives local (16 -
// 10) / 2 = 3. An axis whose parent scale is 0 gets local 0 instead of a division by zero.
void SceneObject::SetPosition(Vec3 world) {
    if (!parent_) {
        localPosition_ = world;
        return;
    }
    Vec3 s = parent_->lossyScale();
    Vec3 d = world - parent_->position();
    auto div = [](float a, float b) { return b == 0 ? 0.0f : a / b; };
    localPosition_ = {div(d.x, s.x), div(d.y, s.y), div(d.z, s.z)};
}

SceneObject* SceneObject::GetChild(size_t index) const {
    return index < children_.size() ? children_[index].get() : nullptr;
}

size_t SceneObject::siblingIndex() const {
    const auto* list = parent_ ? &parent_->children_ : nullptr;
    if (!list && Engine::HasCurrent()) {
        const auto& e = Engine::Current();
        list = persistent_ ? &e.PersistentRoots() : &e.SceneRoots();
    }
    // 0 also stands for an object found in no list, so it does not prove that the object comes
    // first.
    if (!list) return 0;
    for (size_t i = 0; i < list->size(); ++i) {
        if ((*list)[i].get() == this) return i;
    }
    return 0;
}

void SceneObject::SetSiblingIndex(size_t index) {
    if (!parent_) return;
    auto& list = parent_->children_;
    auto it = std::find_if(list.begin(), list.end(), [this](const auto& p) { return p.get() == this; });
    if (it == list.end()) return;
    auto self = std::move(*it);
    list.erase(it);
    // The index counts places after the removal: moving A to 1 in [A, B, C] gives [B, A, C].
    // Larger values put it last.
    index = std::min(index, list.size());
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(index), std::move(self));
}

void SceneObject::SetParent(SceneObject* newParent, bool keepWorldPosition) {
    if (newParent == parent_ || newParent == this || destroyed_) return;
    for (auto* p = newParent; p; p = p->parent_) {
        if (p == this) return;  // would make a cycle
    }
    Engine& engine = Engine::Current();
    // The world position and the owning list must be read while parent_ is still the old one.
    Vec3 world = position();
    auto* from = engine.OwnerList(this);
    auto it = std::find_if(from->begin(), from->end(), [this](const auto& p) { return p.get() == this; });
    if (it == from->end()) return;
    // This local owns the object between the two lists; without it, erasing the entry would delete
    // the object.
    std::unique_ptr<SceneObject> self = std::move(*it);
    from->erase(it);
    bool wasActive = activeInHierarchy_;
    parent_ = newParent;
    // The whole subtree now lives where its new parent lives; a new root stays where it was.
    if (newParent) MarkPersistent(newParent->persistent_);
    engine.OwnerList(this)->push_back(std::move(self));
    if (keepWorldPosition) SetPosition(world);
    RefreshActive(newParent ? newParent->activeInHierarchy_ : true);
    if (wasActive != activeInHierarchy_) engine.ActiveChanged(this);
}

// Empty parts are skipped, so "Menu//Play" equals "Menu/Play" and an empty path returns this
// object. Among children of the same name the first one not destroyed is taken, with no return to
// a later one if the rest of the path fails.
SceneObject* SceneObject::Find(std::string_view path) const {
    const SceneObject* at = this;
    while (!path.empty() && at) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (part.empty()) continue;
        const SceneObject* next = nullptr;
        for (const auto& c : at->children_) {
            if (!c->destroyed_ && c->name == part) {
                next = c.get();
                break;
            }
        }
        at = next;
    }
    return const_cast<SceneObject*>(at);
}

std::string SceneObject::Path() const {
    return parent_ ? parent_->Path() + "/" + name : name;
}

bool SceneObject::persistent() const {
    return persistent_;
}

void SceneObject::MarkPersistent(bool persistent) {
    persistent_ = persistent;
    for (auto& c : children_) c->MarkPersistent(persistent);
}

Component* SceneObject::AddComponent(std::unique_ptr<Component> component) {
    Component* c = component.get();
    // Set before the engine hears of the component, so that its owner is already known there.
    c->object_ = this;
    components_.push_back(std::move(component));
    if (Engine::HasCurrent()) Engine::Current().ComponentAdded(c);
    return c;
}

}  // namespace vel
