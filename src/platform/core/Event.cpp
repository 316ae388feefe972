/*
 * Keeps run-time listeners under numeric ids and calls them after the scene's bindings when the
 * event fires. A binding is resolved only when it is called: its weak target is looked up first,
 * then the operation runs on the first live component of the bound class.
 */
#include "platform/core/Event.h"

#include <algorithm>

#include "platform/core/Component.h"
#include "platform/core/Log.h"

namespace vel {

Event::ListenerId Event::AddListener(std::function<void()> listener) {
    ListenerId id = next_++;
    listeners_.push_back({id, std::move(listener)});
    return id;
}

void Event::RemoveListener(ListenerId id) {
    std::erase_if(listeners_, [id](const Listener& l) { return l.id == id; });
}

void Event::RemoveAllListeners() {
    listeners_.clear();
}

void Event::Invoke() {
    // A binding or listener may change this event (remove itself, add another): call from copies.
    if (!bindings.empty()) {
        auto calls = bindings;
        for (const auto& b : calls) CallBinding(b);
    }
    if (!listeners_.empty()) {
        // Copied after the bindings have run, so a listener added by a binding is called in this
        // same Invoke, while one added by another listener waits for the next.
        auto calls = listeners_;
        for (const auto& l : calls) l.fn();
    }
}

void CallBinding(const Binding& b) {
    SceneObject* target = b.target.get();
    if (!target || !b.type || !b.op) {
        Log::Error("binding " + b.description + ": its target is gone");
        return;
    }
    for (const auto& c : target->components()) {
        if (!c->IsDestroyed() && b.type->isInstance(c.get())) {
            b.op->call(*c, b.arg);
            return;
        }
    }
    Log::Error("binding " + b.description + ": no " + b.type->name + " on " + target->Path());
}

}  // namespace vel
