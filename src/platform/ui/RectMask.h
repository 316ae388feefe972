#pragma once

#include "platform/core/Component.h"
#include "platform/ui/UiLayoutHook.h"

namespace vel {

// Clips everything inside its object to the object's rectangle: nothing outside it is drawn or hit,
// except images marked ignoreParentClip. (A scroll view clips its viewport by itself.)
class RectMask : public Component, public UiLayoutHook {
  public:
    static void Describe(Schema<RectMask>&) {}
    bool ClipsChildren() const override { return true; }
};

}  // namespace vel
