#pragma once

#include <vector>

#include "platform/core/Component.h"

namespace vel {

// The root of a screen-space interface. Its children are laid out in canvas units over a reference
// resolution (1080 x 1920, portrait) scaled to the screen: the scale follows the screen's width when
// matchWidthOrHeight is 0 (the default: a portrait layout keeps its width and grows or shrinks in
// height), its height when 1, and a logarithmic blend of the two in between. A canvas nested in
// another is drawn as part of the outer one; its own fields are not used.
//
// Canvases are drawn by sortingOrder (higher on top); canvases of equal order in the order they were
// enabled.
class Canvas : public Component {
  public:
    static void Describe(Schema<Canvas>& s);

    Vec2 referenceResolution{1080, 1920};
    float matchWidthOrHeight = 0;
    int sortingOrder = 0;

    // Screen pixels per canvas unit for a screen of the given size.
    float ScaleFor(Vec2 screen) const;
    // Size of the canvas in canvas units for a screen of the given size.
    Vec2 SizeFor(Vec2 screen) const;
    // The scale of the last layout.
    float scaleFactor() const { return scale_; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Enabled canvases that are not inside another canvas, in drawing order. The list is the engine's
    // own, kept from call to call (a frame allocates nothing for it), and valid until the next call.
    static const std::vector<Canvas*>& Roots();

  private:
    friend class UiSystem;
    float scale_ = 1;
    unsigned long enableSerial_ = 0;
};

}  // namespace vel
