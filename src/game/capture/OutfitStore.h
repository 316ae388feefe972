#pragma once

#include <array>
#include <string>

namespace vel::game {

// The player's saved outfits: 12 slots, each a look (kept as its look code) and the name of its
// thumbnail, a small PNG in the data folder. The list is one file, "outfits.txt", written whole to a
// temporary file that then replaces it, so a crash leaves the list from before a save or from after it;
// a save's new thumbnail gets a name of its own and is written before the list names it, and the one it
// replaces is deleted only after, so a slot never names a missing or half-written picture.
//
// A line that does not read (a damaged or edited file) leaves its slot empty; a file that is no list at
// all is kept aside (its name followed by ".damaged") rather than replaced by the next save.
class OutfitStore {
  public:
    static constexpr int kSlots = 12;
    static constexpr const char* kFile = "outfits.txt";

    struct Slot {
        std::string code;       // empty: no outfit here
        std::string thumbnail;  // a bare file name in the data folder; empty: none
        bool empty() const { return code.empty(); }
    };

    // Reads the list (a missing file is an empty list). False with the reason when the file could not
    // be read or was kept aside; the slots are then empty.
    bool Load(std::string& error);
    bool Save(std::string& error) const;

    const Slot& slot(int i) const { return slots_[static_cast<size_t>(i)]; }
    // Puts an outfit in slot `i` (0..11); the thumbnail it replaces, if any, in `replaced`.
    void Put(int i, std::string code, std::string thumbnail, std::string& replaced);
    int Count() const;

    // A thumbnail name no slot uses yet: "outfit-S-N.thumb" (not *.png, so the gallery's photos and
    // the share's count leave it alone).
    std::string NewThumbnailName(int i) const;

  private:
    std::array<Slot, kSlots> slots_;
};

}  // namespace vel::game
