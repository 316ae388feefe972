/*
 * Implements the parts of a component that depend on its object, the registry or the engine.
 * Routines and delayed calls are not stored here: the methods pass them to the current engine
 * together with this component, so they need an engine to be current.
 */
#include "platform/core/Component.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace vel {

const std::string& Component::name() const {
    // Static, so that the returned reference stays valid for a component that has no object.
    static const std::string none;
    return object_ ? object_->name : none;
}

void Component::SetEnabled(bool enabled) {
    // The engine hears only of real changes, and with no current engine just the flag is set.
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (Engine::HasCurrent()) Engine::Current().EnabledChanged(this);
}

const TypeInfo& Component::Type() const {
    if (!type_) {
        auto* self = const_cast<Component*>(this);
        // typeid(*this) gives the most derived class, and the result is kept for later calls. The
        // fallback below is not kept, so an unregistered class is looked up again each time.
        self->type_ = Registry::Of(typeid(*this));
        if (!self->type_) {
            static TypeInfo unregistered{"(unregistered component)"};
            return unregistered;
        }
    }
    return *type_;
}

RoutineId Component::StartRoutine(Routine routine) {
    return Engine::Current().StartRoutine(this, std::move(routine));
}
void Component::StopRoutine(RoutineId id) {
    Engine::Current().StopRoutine(this, id);
}
void Component::StopAllRoutines() {
    Engine::Current().StopAllRoutines(this);
}

void Component::Invoke(std::string_view operation, double delay) {
    Engine::Current().Invoke(this, operation, delay, 0, false);
}
void Component::InvokeRepeating(std::string_view operation, double delay, double rate) {
    Engine::Current().Invoke(this, operation, delay, rate, true);
}
void Component::CancelInvoke() {
    Engine::Current().CancelInvoke(this, {});
}
void Component::CancelInvoke(std::string_view operation) {
    // An empty name is what the overload above passes to cancel without naming an operation, so it
    // must not get through from here.
    if (operation.empty()) return;
    Engine::Current().CancelInvoke(this, operation);
}
bool Component::IsInvoking(std::string_view operation) const {
    return Engine::Current().IsInvoking(this, operation);
}

}  // namespace vel
