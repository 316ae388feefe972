#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace vel {
class UiImage;
}

namespace vel::game {

class MainGameScript;

enum class Tooltype { Lipstick = 0, Blushes = 1, Eyelashes = 2, Eyebrows = 3 };

// A make-up tool in a make-up list: one shade of one kind. Pressing it picks the shade on the
// character and points the scratch canvas at the tool's tip (its first child); while it is held it
// follows the pointer, and the canvas paints wherever the tip is over the face area of the tool's kind
// (a blush fades in instead). Releasing it puts it back in its list, clears the painted pieces and
// shows the shade whole.
//
// A stroke also ends as a release would when the release never comes: the app is paused, the tool
// is hidden, or the pointer is let go without the tool hearing of it.
class DraggingUIElement : public Component {
  public:
    static void Describe(Schema<DraggingUIElement>& s);

    Tooltype selectToolType = Tooltype::Lipstick;
    int toolIndex = 0;  // the shade: an index into the kind's catalogue array
    bool dragging = false;
    Vec3 originalPosition;               // the local position at the press: its place in the list
    float startPosX = 0, startPosY = 0;  // pointer minus the tool's position at the press, screen units

    // Bound to the tool's pointer-down and pointer-up events.
    void OnPointerDownMan();
    void OnPointerUpMan();
    void OnUpdate() override;
    void OnAppPause(bool paused) override;
    void OnDisable() override;

    void SelectTool();
    // The shade's item becomes masked, so that it shows only where the canvas paints (lipsticks,
    // eyelashes, eyebrows; a blush is never masked).
    void RemoveTool();
    // The shade's item is drawn whole.
    void ApplyTool();

    SceneObject* Tip() const;
    // The layer and face-area names of a kind: "Lipsticks" / "Lipstick", "Blushes" / "Blushes", ...
    static const char* LayerName(Tooltype kind);
    static const char* AreaTag(Tooltype kind);
    // The kind's catalogue array on the dress-up scene's central component.
    static const std::vector<Ref<SceneObject>>* ItemsOf(const MainGameScript& game, Tooltype kind);

    void Inspect(StateReport& out) const override;

  private:
    static void DescribeChecks(Schema<DraggingUIElement>& s);
    void Drag();
    void SetClipped(bool clipped);
    // The item at toolIndex of the kind's array, for the mask switch; null (logged) when there is none.
    SceneObject* Item() const;
    void EndMissedRelease();

    bool pointerBacked_ = false;  // the press came with the pointer held
    bool warned_ = false;
};

}  // namespace vel::game
