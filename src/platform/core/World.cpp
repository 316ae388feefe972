#include "platform/core/World.h"

#include <atomic>
#include <cstdlib>

#include "platform/core/Log.h"

namespace vel {

World::World() = default;

World::~World() {
    // Newest first. A part's going may make another (a line logged on the way out), which then goes too.
    while (!made_.empty()) {
        const size_t index = made_.back();
        made_.pop_back();
        std::unique_ptr<WorldPart> part = std::move(parts_[index]);
        part.reset();
    }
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
