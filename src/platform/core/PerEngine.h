#pragma once

#include <algorithm>
#include <cstdint>
#include <mutex>
#include <utility>
#include <vector>

#include "platform/core/World.h"

namespace vel {

// The one object of a kind that an engine uses (its renderer, its content store): each engine's
// world names its own, the one made while that engine was current. One made while no engine runs
// serves the process instead: tools that run no engine, and any engine that has none of its own.
//
// Objects are known by a number that is never reused, so a slot whose object has gone reads as none
// whichever goes first, the engine or the object. Enter, Leave and Current belong to the thread that
// runs the engines; IsLive may be asked from any thread (a picture let go on a worker thread).
template <class T>
class PerEngine {
  public:
    // Makes `object` the current engine's (the process's while no engine runs); returns its number.
    static uint64_t Enter(T* object) {
        std::lock_guard lock(mutex_);
        const uint64_t id = next_++;
        live_.emplace_back(id, object);
        if (World* w = World::CurrentOrNull())
            w->Part<Slot>().id = id;
        else
            process_ = id;
        return id;
    }
    static void Leave(uint64_t id) {
        std::lock_guard lock(mutex_);
        std::erase_if(live_, [id](const auto& e) { return e.first == id; });
        if (process_ == id) process_ = 0;
    }
    // The current engine's own, else the process's; null when that one has gone or there is none.
    static T* Current() {
        World* w = World::CurrentOrNull();
        const uint64_t own = w ? w->Part<Slot>().id : 0;
        return Find(own ? own : process_);
    }
    static bool IsLive(uint64_t id) {
        std::lock_guard lock(mutex_);
        return id != 0 && Find(id) != nullptr;
    }

  private:
    struct Slot : WorldPart {
        uint64_t id = 0;
    };
    static T* Find(uint64_t id) {
        for (const auto& [n, object] : live_)
            if (n == id) return object;
        return nullptr;
    }
    static inline std::mutex mutex_;
    static inline std::vector<std::pair<uint64_t, T*>> live_;
    static inline uint64_t process_ = 0;
    static inline uint64_t next_ = 1;
};

}  // namespace vel
