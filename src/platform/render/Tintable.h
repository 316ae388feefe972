#pragma once

#include "platform/core/Math.h"

namespace vel {

// A component whose colour a tween (or anything else) may drive: sprite renderers, and UI images and
// labels that choose to implement it.
class Tintable {
  public:
    virtual ~Tintable() = default;
    virtual void SetTint(Color color) = 0;
    virtual Color GetTint() const = 0;
};

class SceneObject;
// The first live component of the object whose colour can be driven, or nullptr.
Tintable* TintOf(SceneObject* object);

}  // namespace vel
