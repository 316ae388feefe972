#pragma once

#include <vector>

#include "platform/core/Component.h"

namespace vel {

// A 2D area in the world that the pointer can press (the components of its object get OnPress and
// OnRelease) and that point queries find. Shapes are given in the object's local units around its
// position plus `offset`, scaled by the object's world scale. The tag is the object's tag.
class Collider2D : public Component {
  public:
    Vec2 offset;

    // Whether the world point lies inside (edges included).
    virtual bool OverlapPoint(Vec2 world) const = 0;
    // The world rectangle around the shape (x, y the lower-left corner, world y up).
    virtual Rect WorldBounds() const = 0;
    Vec2 WorldCentre() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    // Enabled colliders, in the order they were enabled.
    static const std::vector<Collider2D*>& Live();

  protected:
    template <class T>
    static void DescribeCollider(Schema<T>& s) {
        s.Field("offset", static_cast<Vec2 T::*>(&Collider2D::offset));
    }
    // The local point (before scale) of a world point; false when the scale is zero on an axis.
    bool ToLocal(Vec2 world, Vec2& local) const;
    Vec2 ToWorld(Vec2 local) const;
};

}  // namespace vel
