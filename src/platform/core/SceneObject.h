#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace vel {

class Component;
class Engine;
bool ComponentDestroyed(const Component* c);

// An object of the current scene: a name, a tag, an active flag, a transform with ordered children,
// and its components. Owned by its parent, or by the engine when it is a root.
class SceneObject : public Tracked {
  public:
    explicit SceneObject(std::string name = "Object");
    ~SceneObject() override;

    std::string name;
    std::string tag;

    // Own flag and the effective one (this and every ancestor active).
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    // Transform: positions without rotation; a child's world position is its parent's world position
    // plus its local position scaled by the parent's world scale.
    Vec3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vec3 p) { localPosition_ = p; }
    Vec3 localScale() const { return localScale_; }
    void SetLocalScale(Vec3 s) { localScale_ = s; }
    Vec3 position() const;
    void SetPosition(Vec3 world);
    Vec3 lossyScale() const;

    SceneObject* parent() const { return parent_; }
    // Moves this object under a new parent (nullptr: a root of its scene), last among its children.
    void SetParent(SceneObject* parent, bool keepWorldPosition = true);
    size_t childCount() const { return children_.size(); }
    SceneObject* GetChild(size_t index) const;
    const std::vector<std::unique_ptr<SceneObject>>& children() const { return children_; }
    size_t siblingIndex() const;
    void SetSiblingIndex(size_t index);
    // A descendant by a path of child names, "Menu/PlayButton".
    SceneObject* Find(std::string_view path) const;
    // "Canvas/Menu/PlayButton": the names from the scene root.
    std::string Path() const;
    bool persistent() const;

    template <class T>
    T* AddComponent();
    Component* AddComponent(std::unique_ptr<Component> component);
    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    bool IsDestroyed() const { return destroyed_; }

  private:
    friend class Engine;
    void RefreshActive(bool parentActive);
    void MarkPersistent(bool persistent);

    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyed_ = false;
    bool destroyQueued_ = false;
    bool persistent_ = false;
    Vec3 localPosition_;
    Vec3 localScale_{1, 1, 1};
    SceneObject* parent_ = nullptr;
    std::vector<std::unique_ptr<SceneObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

template <class T>
T* SceneObject::AddComponent() {
    return static_cast<T*>(AddComponent(std::make_unique<T>()));
}

template <class T>
T* SceneObject::GetComponent() const {
    for (const auto& c : components_) {
        if (auto* t = dynamic_cast<T*>(c.get()); t && !ComponentDestroyed(c.get())) return t;
    }
    return nullptr;
}

template <class T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (const auto& child : children_) {
        if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> SceneObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !activeInHierarchy_) return out;
    for (const auto& c : components_) {
        if (auto* t = dynamic_cast<T*>(c.get()); t && !ComponentDestroyed(c.get())) out.push_back(t);
    }
    for (const auto& child : children_) {
        auto sub = child->GetComponentsInChildren<T>(includeInactive);
        out.insert(out.end(), sub.begin(), sub.end());
    }
    return out;
}

}  // namespace vel
