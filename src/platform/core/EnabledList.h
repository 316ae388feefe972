#pragma once

#include <algorithm>
#include <vector>

#include "platform/core/World.h"

namespace vel {

// The enabled components of one kind in the current engine, in the order they were enabled: a kind
// adds itself in OnEnable and takes itself out in OnDisable and OnDestroy.
template <class T>
class EnabledList : public WorldPart {
  public:
    static std::vector<T*>& Items() { return World::Current().Part<EnabledList<T>>().items_; }
    static void Add(T* item) {
        auto& items = Items();
        if (std::find(items.begin(), items.end(), item) == items.end()) items.push_back(item);
    }
    static void Remove(T* item) { std::erase(Items(), item); }

  private:
    std::vector<T*> items_;
};

}  // namespace vel
