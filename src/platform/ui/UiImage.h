#pragma once

#include <memory>

#include "platform/render/Draw.h"
#include "platform/ui/Graphic.h"

namespace vel {

// An image control: a picture (or a plain rectangle of `color` when it has none) stretched over its
// rectangle, tinted by `color`. With preserveAspect the picture keeps its proportions, as large as
// fits, placed by the rectangle's pivot. Registered as "UiImage" (the name Image is the pixel buffer).
class UiImage : public Graphic {
  public:
    static void Describe(Schema<UiImage>& s);

    std::shared_ptr<Sprite> sprite;
    bool preserveAspect = false;

    // Where the picture lands within the rectangle (the rectangle itself unless preserveAspect).
    Rect PictureRect() const;

    void DrawGraphic() override;
    void Inspect(StateReport& out) const override;
};

}  // namespace vel
