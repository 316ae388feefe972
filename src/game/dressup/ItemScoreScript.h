#pragma once

#include "platform/core/Component.h"

namespace vel::game {

// What a wardrobe item is worth in the contest, and whether it must be unlocked before it is worn.
class ItemScoreScript : public Component {
  public:
    static void Describe(Schema<ItemScoreScript>& s);

    int score = 0;
    bool locked = false;

    int GetScore() const { return score; }
};

}  // namespace vel::game
