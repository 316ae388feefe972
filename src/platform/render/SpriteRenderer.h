#pragma once

#include <memory>

#include "platform/core/Component.h"
#include "platform/render/CameraView.h"
#include "platform/render/Draw.h"
#include "platform/render/Tintable.h"

namespace vel {

class MaskedComposite;

enum class SpriteMaskInteraction { None, VisibleInsideMask, VisibleOutsideMask };

// Draws a picture in the world at its object's position (placed by the sprite's pivot), sized by the
// sprite's world size times the object's world scale, its colour multiplied by `color`. World sprites
// are drawn in ascending sortingOrder, in hierarchy order among equal orders. With a mask interaction
// it shows only inside (or only outside) the union of all sprite masks.
class SpriteRenderer : public Component, public Tintable {
  public:
    SpriteRenderer();
    ~SpriteRenderer() override;

    std::shared_ptr<Sprite> sprite;
    Color color = Color::White();
    int sortingOrder = 0;
    SpriteMaskInteraction maskInteraction = SpriteMaskInteraction::None;
    bool flipX = false;
    bool flipY = false;

    void SetTint(Color c) override { color = c; }
    Color GetTint() const override { return color; }

    // World-space size and the bottom-left corner of the drawn picture.
    Vec2 WorldSize() const;
    Rect WorldRect() const;
    // Where the picture lands on screen through `view`; false when there is nothing to draw. A negative
    // world scale mirrors the picture.
    bool ScreenPlacement(const CameraView& view, Rect& dst, bool& mirrorX, bool& mirrorY) const;

    void Inspect(StateReport& out) const override;
    static void Describe(Schema<SpriteRenderer>& s);

  private:
    friend class Renderer;
    std::unique_ptr<MaskedComposite> composite_;  // the masked picture, kept between frames
};

}  // namespace vel
