/*
 * Hands out and takes back the slots behind weak handles. Acquire reuses the most recently freed
 * slot or appends one, then stamps it with a new generation, and Release empties it so that older
 * handles stop matching.
 */
#include "platform/core/Handle.h"

#include <atomic>

#include "platform/core/World.h"

namespace vel {
namespace {

uint32_t NextGeneration() {
    // Relaxed order is enough: only the uniqueness of the number matters.
    static std::atomic<uint32_t> next{1};
    uint32_t gen = next.fetch_add(1, std::memory_order_relaxed);
    // Generation 0 is the null handle: skip it when the counter wraps.
    return gen != 0 ? gen : next.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace

HandleTable& HandleTable::Current() {
    return World::Current().handles;
}

HandleTable::Id HandleTable::Acquire(Tracked* target) {
    uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    slots_[index].target = target;
    slots_[index].gen = NextGeneration();
    return {index, slots_[index].gen};
}

void HandleTable::Release(Id id) {
    // Releasing an id twice must change nothing, or the slot would enter free_ twice and serve two
    // targets. Untrack filters out null ids beforehand.
    if (id.slot >= slots_.size() || slots_[id.slot].gen != id.gen) return;
    slots_[id.slot] = {};
    free_.push_back(id.slot);
}

}  // namespace vel
