#include "platform/core/Handle.h"

namespace vel {

std::vector<HandleTable::Slot>& HandleTable::Slots() {
    static std::vector<Slot> slots;
    return slots;
}

std::vector<uint32_t>& HandleTable::FreeList() {
    static std::vector<uint32_t> free;
    return free;
}

HandleTable::Id HandleTable::Acquire(Tracked* target) {
    auto& slots = Slots();
    auto& free = FreeList();
    uint32_t index;
    if (!free.empty()) {
        index = free.back();
        free.pop_back();
    } else {
        index = static_cast<uint32_t>(slots.size());
        slots.emplace_back();
    }
    slots[index].target = target;
    return {index, slots[index].gen};
}

void HandleTable::Release(Id id) {
    auto& slots = Slots();
    if (id.slot >= slots.size() || slots[id.slot].gen != id.gen) return;
    slots[id.slot].target = nullptr;
    // Generation 0 is the null handle: skip it when the counter wraps.
    if (++slots[id.slot].gen == 0) slots[id.slot].gen = 1;
    FreeList().push_back(id.slot);
}

}  // namespace vel
