#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/core/Math.h"

namespace vel {

class Canvas;
class Graphic;
class RectTransform;
class SceneObject;

// Lays out, draws and hit-tests every canvas. The input system lays out before it dispatches, the
// renderer's UI pass lays out before it draws (the UI pass runs between world sprites and the overlay
// pass), so code may change UI fields at any time.
class UiSystem {
  public:
    // The screen the canvases are laid out for: the renderer's logical screen while one is open,
    // otherwise the last size set (1080 x 1920 to begin with).
    static void SetScreenSize(Vec2 size);
    static Vec2 ScreenSize();

    // Places every shown UI object of every enabled canvas.
    static void Layout();
    // Layout, then draws every shown graphic in order: canvases by sorting order, each in hierarchy
    // order (a parent before its children, children in order), each clipped by its masks.
    static void DrawPass();

    // The topmost shown graphic with raycastTarget under a screen point (as of the last layout),
    // respecting clipping and canvas order; null when the point is over no UI.
    static Graphic* Raycast(Vec2 screen);
    // Whether the object was placed by the last layout (it is under a shown canvas and shown).
    static bool WasLaidOut(const RectTransform* rt);
    static bool WasLaidOut(const Graphic* g);
    // Graphics in drawing order, as of the last layout.
    static const std::vector<Graphic*>& DrawList();
    // How many times Layout ran (tests and benchmarks).
    static uint64_t LayoutCount();

  private:
    struct Frame;
    static void LayoutCanvas(Canvas* canvas);
    static void Place(SceneObject* o, RectTransform& rt, const Frame& parent, Frame& f);
    static void Visit(SceneObject* o, const Frame& parent, float canvasScale, size_t depth);
};

}  // namespace vel
