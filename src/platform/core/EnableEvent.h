#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace vel {

// Lets a scene act when an object is shown: calls its onEnable bindings every time its object
// becomes active in the hierarchy (and when it is created active).
class EnableEvent : public Component {
  public:
    static void Describe(Schema<EnableEvent>& s);

    Event onEnable;

    void OnEnable() override { onEnable.Invoke(); }
};

}  // namespace vel
