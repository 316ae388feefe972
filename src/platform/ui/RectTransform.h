#pragma once

#include <cstdint>

#include "platform/core/Component.h"

namespace vel {

class Canvas;

// The rectangle of a UI object, placed against its parent's rectangle (canvas units, y up):
//  - anchorMin / anchorMax: corners of the anchor box as fractions of the parent's rectangle, (0, 0)
//    its bottom-left and (1, 1) its top-right. Equal anchors pin a point; apart, they stretch.
//  - pivot: the point of this rectangle (fractions, (0, 0) bottom-left) that anchoredPosition places
//    and that scaling keeps still.
//  - anchoredPosition: offset of the pivot from the anchor box's point at the same fractions.
//  - sizeDelta: the size minus the anchor box's size (the size itself when the anchors meet).
//
// The layout writes the pivot's place into the object's transform, in screen pixels (origin at the
// top-left, y down, like the pointer), so that code may move a UI object with SetPosition or
// SetLocalPosition: the next layout takes the move into anchoredPosition. The object's local scale
// scales the drawn rectangle and its children around the pivot.
class RectTransform : public Component {
  public:
    static void Describe(Schema<RectTransform>& s);

    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition;
    Vec2 sizeDelta{100, 100};

    // Results of the last layout (zero before the first one).
    // On screen, in pixels, with the scales of this object and its UI ancestors.
    const Rect& screenRect() const { return screenRect_; }
    // Size in canvas units, without scales.
    Vec2 size() const { return {layout_.w, layout_.h}; }
    // Screen pixels per canvas unit along each axis here (canvas scale times object scales).
    Vec2 pixelScale() const { return pixelScale_; }
    bool laidOut() const { return laidOut_; }

    // Sets the anchors to stretch over the whole parent with no margins.
    void Stretch();

  private:
    friend class UiSystem;
    uint64_t pass_ = 0;
    Rect layout_;      // canvas units, y up, in the parent's unscaled frame
    Vec2 pivotPoint_;  // the pivot in the same frame
    Rect screenRect_;
    Vec2 pixelScale_;
    Vec3 writtenLocal_;  // what the last layout wrote into the transform
    float writtenScale_ = 1;
    bool laidOut_ = false;
};

}  // namespace vel
