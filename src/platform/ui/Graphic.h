#pragma once

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/render/Tintable.h"

namespace vel {

class RectTransform;

// A UI component that draws into its object's rectangle: an image or a text. The base of what the
// pointer can hit (raycastTarget) and what a parent's clipping cuts.
// Colour tweens drive `color` through Tintable.
class Graphic : public Component, public Tintable {
  public:
    Color color = Color::White();
    // Whether the pointer can hit it; off for decoration that must not block what lies below.
    bool raycastTarget = true;
    // Drawn (and hit) whole even inside a clipping parent, e.g. a tool dragged out of its list.
    bool ignoreParentClip = false;

    // A multiplier a button sets for its pressed and disabled looks, on top of `color`.
    Color stateTint = Color::White();

    // The last layout's placement.
    const Rect& screenRect() const { return screenRect_; }
    Vec2 pixelScale() const { return pixelScale_; }
    Vec2 pivot() const { return pivot_; }
    // Screen pixels per canvas unit of the canvas alone, without object scales.
    float canvasScale() const { return canvasScale_; }
    // The clip in force at the last layout (the whole screen when not clipped).
    bool clipped() const { return clipped_; }
    const Rect& clipRect() const { return clip_; }

    void SetTint(Color c) override { color = c; }
    Color GetTint() const override { return color; }

    // Draws into screenRect(); the clip is already set.
    virtual void DrawGraphic() = 0;

    void Inspect(StateReport& out) const override;

  protected:
    template <class T>
    static void DescribeGraphic(Schema<T>& s) {
        s.Field("color", static_cast<Color T::*>(&Graphic::color))
            .Field("raycastTarget", static_cast<bool T::*>(&Graphic::raycastTarget))
            .Field("ignoreParentClip", static_cast<bool T::*>(&Graphic::ignoreParentClip));
    }
    Color DrawColor() const { return color * stateTint; }

  private:
    friend class UiSystem;
    uint64_t pass_ = 0;
    Rect screenRect_;
    Rect clip_;
    Vec2 pixelScale_{1, 1};
    Vec2 pivot_{0.5f, 0.5f};
    float canvasScale_ = 1;
    bool clipped_ = false;
};

}  // namespace vel
