#pragma once

#include "platform/core/Component.h"
#include "platform/render/CameraView.h"

namespace vel {

// The orthographic camera the world is drawn through: it looks at its object's position, shows
// 2 × orthographicSize world units from the bottom to the top of the screen, and clears the frame to
// its background colour.
class Camera : public Component {
  public:
    float orthographicSize = 5.0f;
    Color backgroundColor{0, 0, 0, 1};

    // The camera the world is drawn through: the first enabled camera tagged "MainCamera", else the
    // first enabled one; nullptr when there is none.
    static Camera* Main();
    // Main()'s view, or a default view (centre 0,0, size 5) when there is no camera.
    static CameraView MainView();

    CameraView View() const;
    Vec2 WorldToScreen(Vec2 world) const { return View().WorldToScreen(world); }
    Vec2 ScreenToWorld(Vec2 screen) const { return View().ScreenToWorld(screen); }
    // The same with the object's z kept, as callers with 3D points expect.
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    Vec3 WorldToScreenPoint(Vec3 world) const;

    void OnEnable() override;
    void OnDisable() override;
    void Inspect(StateReport& out) const override;
    static void Describe(Schema<Camera>& s);
};

}  // namespace vel
