#pragma once

#include <string>
#include <vector>

#include "game/makeup/ToolKind.h"
#include "platform/core/Component.h"
#include "platform/core/EngineRef.h"

namespace vel {
class UiImage;
}

namespace vel::game {

// Screen units the pointer may wander during a press, on a tool or on the face, for it to stay a tap.
inline constexpr float kTapSlop = 24;

// A make-up tool in a make-up list: one shade of one kind. Pressing it picks the shade on the
// character and points the scratch canvas at the tool's tip (its first child); while it is held it
// follows the pointer, and the canvas paints wherever the tip is over the face area of the tool's kind
// (a blush fades in instead). Releasing it puts it back in its list, clears the painted pieces and
// shows the shade whole.
//
// A stroke also ends as a release would when the release never comes: the app is paused, the tool
// is hidden, or the pointer is let go without the tool hearing of it.
//
// A tap (a press and release that barely moved and never reached the face) ends as a release does
// and also chooses the tool: it stands raised in its list, and a tap on the face area of its kind
// (a `MakeupArea`) applies the shade whole, as a finished stroke over that area does. It stays
// chosen until another tool is pressed or it is hidden, so one shade can be put on with one finger.
class DraggingUIElement : public Component {
  public:
    static void Describe(Schema<DraggingUIElement>& s);

    // The tool a tap chose, waiting for a tap on its face area; reads null when there is none (and
    // once its scene is unloaded).
    static inline EngineRef<DraggingUIElement> chosen;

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
    // A tap on `area` while this tool is chosen: when the area is the tool's kind's, the shade is
    // picked and put on whole (a blush at full strength), the pieces cleared and "PrevTool" stored,
    // as at the end of a stroke that covered it. False, and nothing changes, for another kind's area.
    bool ApplyByTap(SceneObject& area);

    SceneObject* Tip() const;
    // The face-area tag of a kind: "Lipstick", "Blushes", ...
    static std::string_view AreaTag(Tooltype kind) { return KindOf(kind).name; }

    void Inspect(StateReport& out) const override;

  private:
    static void DescribeChecks(Schema<DraggingUIElement>& s);
    void Drag();
    void SetClipped(bool clipped);
    // The item at toolIndex of the kind's array, for the mask switch; null (logged) when there is none.
    SceneObject* Item() const;
    void EndMissedRelease();
    // Makes `tool` (or none) the chosen tool, raising it and lowering the one chosen before.
    static void Choose(DraggingUIElement* tool);

    bool pointerBacked_ = false;  // the press came with the pointer held
    Vec2 pressedAt_;              // the pointer at the press, screen units
    float travel_ = 0;            // the farthest the pointer went from there during the stroke
    bool reachedFace_ = false;    // the tip painted or rubbed during the stroke
    bool missed_ = false;         // the stroke is ending without its release
    Vec3 restScale_{1, 1, 1};     // the tool's scale before it was raised
    bool warned_ = false;
};

}  // namespace vel::game
