#pragma once

#include <cstdint>
#include <vector>

namespace vel {

class Tracked;

// Slots for every live object and component. A slot's generation moves on when its target goes, so
// a handle taken earlier reads null even after the slot is given to a new target.
class HandleTable {
  public:
    struct Id {
        uint32_t slot = 0;
        uint32_t gen = 0;  // 0: null
    };
    static Id Acquire(Tracked* target);
    static void Release(Id id);
    static Tracked* Resolve(Id id) {
        auto& s = Slots();
        if (id.gen == 0 || id.slot >= s.size() || s[id.slot].gen != id.gen) return nullptr;
        return s[id.slot].target;
    }

  private:
    struct Slot {
        Tracked* target = nullptr;
        uint32_t gen = 1;
    };
    static std::vector<Slot>& Slots();
    static std::vector<uint32_t>& FreeList();
};

// Base of everything a Ref can point at.
class Tracked {
  public:
    Tracked() : id_(HandleTable::Acquire(this)) {}
    Tracked(const Tracked&) = delete;
    Tracked& operator=(const Tracked&) = delete;
    virtual ~Tracked() { Untrack(); }

    HandleTable::Id HandleId() const { return id_; }
    bool IsTracked() const { return id_.gen != 0; }

  protected:
    // Makes every handle to this target read null from now on.
    void Untrack() {
        if (id_.gen != 0) HandleTable::Release(id_);
        id_ = {};
    }

  private:
    HandleTable::Id id_;
};

}  // namespace vel
