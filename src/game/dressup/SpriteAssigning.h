#pragma once

#include "platform/core/Component.h"

namespace vel::game {

// A panel of preview icons. A dresses panel shows, on the first child of its child i, the picture of
// dress i of the scene's catalogue, refreshed every time the panel is enabled. The other types leave
// their icons as the scene draws them.
class SpriteAssigning : public Component {
  public:
    enum class Type {
        Dresses = 0,
        Hair = 1,
        Bags = 2,
        Necklaces = 3,
        Bracelets = 4,
        Shoes = 5,
        Headbands = 6
    };

    static void Describe(Schema<SpriteAssigning>& s);

    Type selectType = Type::Dresses;

    void OnEnable() override;
};

}  // namespace vel::game
