#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Registry.h"

namespace vel {

// A call a scene file binds to an event: which object, which component class on it, which operation
// and with which argument.
struct Binding {
    Ref<SceneObject> target;
    const TypeInfo* type = nullptr;
    const OpInfo* op = nullptr;
    ArgValue arg;
    std::string description;  // "Canvas/Menu:MenuScript.Play", for logs
};

// A button click, a pointer event: the bindings from the scene plus listeners added at run time.
class Event {
  public:
    using ListenerId = int;

    ListenerId AddListener(std::function<void()> listener);
    void RemoveListener(ListenerId id);
    // Removes the listeners added at run time; the scene's bindings stay, as authors set them.
    void RemoveAllListeners();
    size_t ListenerCount() const { return listeners_.size(); }

    void Invoke();

    std::vector<Binding> bindings;

  private:
    struct Listener {
        ListenerId id;
        std::function<void()> fn;
    };
    std::vector<Listener> listeners_;
    ListenerId next_ = 1;
};

// Calls one binding: the first live component of the bound class on the target. Logs and does nothing
// when the target or its component is gone.
void CallBinding(const Binding& binding);

template <>
struct FieldCodec<Event> {
    static std::string Kind() { return "event"; }
    static void Read(Event& out, const FieldSource& src) { src.ResolveEvent(out); }
};

}  // namespace vel
