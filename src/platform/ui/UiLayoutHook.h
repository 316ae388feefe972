#pragma once

namespace vel {

// Implemented by UI components that take part in the layout: a layout group placing its children, a
// scroll bar placing its handle, a mask clipping what lies inside it.
class UiLayoutHook {
  public:
    virtual ~UiLayoutHook() = default;
    // Before this object's rectangle is placed (its children are placed after it).
    virtual void BeforeLayout() {}
    // Whether the object's rectangle clips everything inside it.
    virtual bool ClipsChildren() const { return false; }
};

}  // namespace vel
