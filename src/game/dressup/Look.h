#pragma once

#include <vector>

namespace vel::game {

// What the doll wears, category by category in the order of the category table: the item shown (a
// dress, a shade of lipstick...), whether the player picked in the category (the mark the contest's
// count reads), and for a shade put on with a make-up tool, whether it shows whole or only inside the
// pieces painted so far, and for a shade that is rubbed in (a blush), how strongly it shows.
struct Look {
    struct Piece {
        int item = -1;  // the shown item's index; -1 when none shows (or the category has no items)
        bool picked = false;
        float strength = 1;  // a rubbed-in shade's opacity, 0 to 1; 1 for every other category
        bool whole = false;  // a tool's shade applied whole (tapped on), not only inside its strokes

        bool operator==(const Piece&) const = default;
    };
    std::vector<Piece> pieces;

    bool operator==(const Look&) const = default;
};

}  // namespace vel::game
