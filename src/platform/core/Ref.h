#pragma once

#include <cstddef>
#include <type_traits>

#include "platform/core/Handle.h"

namespace vel {

// A weak handle to a scene object or a component. It reads as null once its target is destroyed.
template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : id_(target ? target->HandleId() : HandleTable::Id{}) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(other.get()) {}

    T* get() const { return Downcast(HandleTable::Resolve(id_)); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }

    template <class U>
    U* As() const {
        return dynamic_cast<U*>(get());
    }

  private:
    static T* Downcast(Tracked* t) { return t ? static_cast<T*>(t) : nullptr; }
    HandleTable::Id id_;
};

}  // namespace vel
