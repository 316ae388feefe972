#pragma once

#include "platform/core/Component.h"

namespace vel::game {

// Scrolls a list back to its start whenever it is enabled: sets the scroll bar on its own object to 1.
// Switching it off and on again is how a content panel is scrolled back.
class RESETScroll : public Component {
  public:
    static void Describe(Schema<RESETScroll>& s);
    void OnEnable() override;
};

}  // namespace vel::game
