#pragma once

#include "platform/core/Math.h"

namespace vel {

// Implemented by UI components that take part in the layout: a layout group placing its children, a
// scroll bar placing its handle, a mask clipping what lies inside it.
class UiLayoutHook {
  public:
    virtual ~UiLayoutHook() = default;
    // Before this object's rectangle is placed (its children are placed after it).
    virtual void BeforeLayout() {}
    // After this object's rectangle is placed (at `size`, canvas units) and before its children are:
    // a layout group places them here. True when it changed its own size, to be placed again.
    virtual bool ArrangeChildren(Vec2 /*size*/) { return false; }
    // Whether the object's rectangle clips everything inside it.
    virtual bool ClipsChildren() const { return false; }
};

}  // namespace vel
