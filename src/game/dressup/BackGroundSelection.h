#pragma once

#include <vector>

#include "platform/core/Component.h"

namespace vel::game {

// The background switcher: each operation shows one of the four backdrops and hides the others.
class BackGroundSelection : public Component {
  public:
    static void Describe(Schema<BackGroundSelection>& s);

    // Party, WhiteGlass, FlowerTop, FlowerSide, in that order.
    std::vector<Ref<SceneObject>> bG;

    void Party() { Select(0); }
    void WhiteGlass() { Select(1); }
    void FlowerTop() { Select(2); }
    void FlowerSide() { Select(3); }

  private:
    void Select(size_t shown);
};

}  // namespace vel::game
