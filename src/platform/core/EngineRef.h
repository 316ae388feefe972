#pragma once

#include <cstddef>

#include "platform/core/Ref.h"
#include "platform/core/World.h"

namespace vel {

// A registered instance the game reaches through a static (`MainGameScript::instance->...`), held by
// the engine in use: each engine has a slot of its own in its world, so two engines side by side
// each find their own component, and the slot goes with its engine. Read with no engine running, it
// is null. The slot is one per type T (and Tag, for a second slot of the same type).
//
// A component registers itself with Claim when it comes (the first one holds the slot until it
// goes; a later copy is told it is not the one) and lets go with Release; a plain choice that
// changes often (the make-up tool in hand) is Set.
template <class T, class Tag = T>
class EngineRef {
  public:
    T* get() const {
        const Slot* s = Find();
        return s ? s->ref.get() : nullptr;
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    operator Ref<T>() const { return Ref<T>(get()); }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    bool operator==(const T* p) const { return get() == p; }

    // Takes the slot for `self` unless another live instance holds it; true when `self` holds it.
    bool Claim(T* self) const {
        T* held = get();
        if (held && held != self) return false;
        Set(self);
        return true;
    }
    // Empties the slot if `self` holds it.
    void Release(const T* self) const {
        if (get() == self) Set(nullptr);
    }
    void Set(T* target) const {
        if (World* w = World::CurrentOrNull()) w->Part<Slot>().ref = target;
    }

  private:
    struct Slot : WorldPart {
        Ref<T> ref;
    };
    static const Slot* Find() {
        World* w = World::CurrentOrNull();
        return w ? &w->Part<Slot>() : nullptr;
    }
};

}  // namespace vel
