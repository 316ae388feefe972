#pragma once

#include "platform/render/CameraView.h"

namespace vel {

// A component other than a sprite renderer that draws in the world pass (particle effects), sorted
// with the sprite renderers by its order.
class WorldDrawable {
  public:
    virtual ~WorldDrawable() = default;
    virtual int DrawOrder() const = 0;
    // Draws through the Draw functions, in screen pixels of `view`.
    virtual void DrawWorld(const CameraView& view) = 0;
};

}  // namespace vel
