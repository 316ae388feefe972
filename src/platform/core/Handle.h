#pragma once

#include <cstdint>
#include <vector>

namespace vel {

class Tracked;

// Slots for every live object and component of one engine. A slot's generation moves on when its
// target goes, so a handle taken earlier reads null even after the slot is given to a new target.
// Generations come from one counter for all tables, so a handle never matches a slot of another
// engine's table either.
class HandleTable {
  public:
    struct Id {
        uint32_t slot = 0;
        uint32_t gen = 0;  // 0: null
    };
    HandleTable() = default;
    HandleTable(const HandleTable&) = delete;
    HandleTable& operator=(const HandleTable&) = delete;

    Id Acquire(Tracked* target);
    void Release(Id id);
    Tracked* Find(Id id) const {
        if (id.gen == 0 || id.slot >= slots_.size() || slots_[id.slot].gen != id.gen) return nullptr;
        return slots_[id.slot].target;
    }
    // Through the current engine's table; null when no engine is running.
    static Tracked* Resolve(Id id) {
        const HandleTable* t = current_;
        return t ? t->Find(id) : nullptr;
    }
    // The current engine's table (aborts when no engine is running).
    static HandleTable& Current();
    // Set with the current world.
    static void SetCurrent(HandleTable* table) { current_ = table; }

  private:
    struct Slot {
        Tracked* target = nullptr;
        uint32_t gen = 0;
    };
    std::vector<Slot> slots_;
    std::vector<uint32_t> free_;
    static inline thread_local HandleTable* current_ = nullptr;
};

// Base of everything a Ref can point at. It takes its handle from the engine current when it is made.
class Tracked {
  public:
    Tracked() : table_(&HandleTable::Current()), id_(table_->Acquire(this)) {}
    Tracked(const Tracked&) = delete;
    Tracked& operator=(const Tracked&) = delete;
    virtual ~Tracked() { Untrack(); }

    HandleTable::Id HandleId() const { return id_; }
    bool IsTracked() const { return id_.gen != 0; }

  protected:
    // Makes every handle to this target read null from now on.
    void Untrack() {
        if (id_.gen != 0) table_->Release(id_);
        id_ = {};
    }

  private:
    HandleTable* table_;
    HandleTable::Id id_;
};

}  // namespace vel
