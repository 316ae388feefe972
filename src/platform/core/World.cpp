/*
 * Tears down a world's parts in reverse order of making, so a part may still use those made before
 * it while being destroyed.
 */
#include "platform/core/World.h"

#include <atomic>
#include <cstdlib>

#include "platform/core/Log.h"

namespace vel {

World::World() = default;

World::~World() {
    for (auto it = made_.rbegin(); it != made_.rend(); ++it) parts_[*it].reset();
    if (current_ == this) SetCurrent(nullptr);
}

World& World::NoWorld() {
    Log::Error("no engine is running");
    std::abort();
}

size_t World::NextPartIndex() {
    static std::atomic<size_t> next{0};
    return next++;
}

}  // namespace vel
