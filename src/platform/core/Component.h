#pragma once

#include <string>
#include <string_view>

#include "platform/core/Event.h"
#include "platform/core/FieldCodecs.h"
#include "platform/core/Registry.h"
#include "platform/core/Routine.h"
#include "platform/core/StateReport.h"

namespace vel {

class SceneObject;
class Engine;

// The base of every behaviour on a scene object. The engine calls the hooks at fixed moments of the
// frame (see Engine::Step); all are empty by default.
class Component : public Tracked {
  public:
    Component() = default;
    ~Component() override = default;

    // Called once, when the component's object is first active in the hierarchy (at once for an
    // active object, on first activation for one that starts hidden), after its scene fields are set.
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    // Before the component's first update and before it is first drawn, in the frame in which it is
    // first enabled.
    virtual void OnStart() {}
    virtual void OnUpdate() {}
    virtual void OnLateUpdate() {}
    virtual void OnOverlay() {}
    virtual void OnAppPause(bool /*paused*/) {}
    virtual void OnDestroy() {}
    // Pointer pressed and released on this object's collider.
    virtual void OnPress() {}
    virtual void OnRelease() {}
    // Adds this component's visible state for debugging prints ("text", "picture", "colour", ...).
    virtual void Inspect(StateReport& /*out*/) const {}

    SceneObject* object() const { return object_; }
    const std::string& name() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const { return live_; }
    bool IsDestroyed() const { return destroyed_; }

    const TypeInfo& Type() const;

    template <class T>
    T* GetComponent() const;

    // Routines end with their object (or with StopRoutine / StopAllRoutines).
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();

    // Delayed and repeating calls of this component's own operations by name, in scaled time.
    void Invoke(std::string_view operation, double delay);
    void InvokeRepeating(std::string_view operation, double delay, double rate);
    void CancelInvoke();
    void CancelInvoke(std::string_view operation);
    bool IsInvoking(std::string_view operation) const;

  private:
    friend class Engine;
    friend class SceneObject;

    SceneObject* object_ = nullptr;
    const TypeInfo* type_ = nullptr;
    size_t updateIndex_ = static_cast<size_t>(-1);
    bool enabled_ = true;
    bool created_ = false;  // OnCreate has run
    bool live_ = false;     // OnEnable has run and OnDisable has not since
    bool started_ = false;  // OnStart has run
    bool startQueued_ = false;
    bool destroyed_ = false;
};

}  // namespace vel

#include "platform/core/SceneObject.h"

namespace vel {
template <class T>
T* Component::GetComponent() const {
    return object_ ? object_->GetComponent<T>() : nullptr;
}
}  // namespace vel
