#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "platform/core/Handle.h"

namespace vel {

// A layer's own per-engine state (canvas lists, the input queue, the UI's scratch buffers...): a
// class derived from WorldPart, made on first use by World::Part<T>() and torn down with its world.
class WorldPart {
  public:
    virtual ~WorldPart() = default;
};

// Frame time of one engine (read through Time). The game's clocks (scaled and real) stand still while
// the game is held; the device's clock always runs.
struct FrameClock {
    double delta = 0, realDelta = 0, now = 0, realNow = 0, scale = 1;
    double deviceDelta = 0, deviceNow = 0;
    uint64_t frame = 0;
};

// Everything an engine holds besides its objects: handles, time, and each layer's parts. The engine
// makes its world current on this thread while it is the one in use (see Engine::MakeCurrent), and
// the static faces of the engine (Time, Input, Camera::Main, UiSystem...) read the current world.
class World {
  public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The world in use on this thread; aborts with a message when no engine is running.
    static World& Current() { return current_ ? *current_ : NoWorld(); }
    static World* CurrentOrNull() { return current_; }
    static void SetCurrent(World* world) {
        current_ = world;
        HandleTable::SetCurrent(world ? &world->handles : nullptr);
    }

    HandleTable handles;
    FrameClock clock;

    template <class T>
    T& Part() {
        static const size_t index = NextPartIndex();
        if (index >= parts_.size()) parts_.resize(index + 1);
        if (!parts_[index]) {
            parts_[index] = std::make_unique<T>();
            made_.push_back(index);
        }
        return static_cast<T&>(*parts_[index]);
    }

  private:
    static size_t NextPartIndex();
    [[noreturn]] static World& NoWorld();
    static inline thread_local World* current_ = nullptr;
    std::vector<std::unique_ptr<WorldPart>> parts_;
    std::vector<size_t> made_;  // in the order made; torn down in reverse
};

}  // namespace vel
