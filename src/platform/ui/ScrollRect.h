#pragma once

#include <optional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/ui/PointerHandler.h"

namespace vel {

class RectTransform;
class Scrollbar;

// A scroll view: `content` (a child of the viewport, usually larger than it) moves within `viewport`
// (none: the scroll view's own rectangle), dragged by the pointer or by the mouse wheel, and never
// further than its edges reach (content smaller than the viewport rests at its top-left). The viewport
// clips what lies inside it.
//
// normalizedPosition: x 0 shows the left end and 1 the right end; y 1 shows the top and 0 the bottom.
// Linked scroll bars follow the content and move it when their value is set or dragged; a bar (its
// object, handle and all) is hidden while the content fits along its axis and shown again once it does
// not, as after the list grew. Positions read as of the last layout; a position set applies at the
// next layout.
class ScrollRect : public Component, public PointerHandler {
  public:
    static void Describe(Schema<ScrollRect>& s);

    Ref<RectTransform> content;
    Ref<RectTransform> viewport;
    bool horizontal = false;
    bool vertical = true;
    Ref<Scrollbar> horizontalScrollbar;
    Ref<Scrollbar> verticalScrollbar;
    float scrollSensitivity = 40;  // canvas units per wheel notch
    Event onValueChanged;

    Vec2 normalizedPosition() const { return normalized_; }
    void SetNormalizedPosition(Vec2 p);
    float horizontalNormalizedPosition() const { return normalized_.x; }
    float verticalNormalizedPosition() const { return normalized_.y; }
    void SetHorizontalNormalizedPosition(float x);
    void SetVerticalNormalizedPosition(float y);
    // Scrolls, at the next layout, just far enough that `target` (inside the content) lies wholly in
    // the viewport along the scrolled axes, as far as the content's edges allow; its near edge wins
    // when it is larger than the viewport. A later position set or bar moved in the same frame wins.
    void Reveal(RectTransform& target);

    unsigned HandledPointerEvents() const override { return kDrag | kScroll; }
    void OnDrag(const PointerEventData& e) override;
    void OnScroll(const PointerEventData& e) override;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Inspect(StateReport& out) const override;

    // Used by the layout.
    static const std::vector<ScrollRect*>& Live();
    SceneObject* ViewportObject() const;
    // Applies a position set or a scroll bar moved, keeps the content within its edges and updates
    // the scroll bars; true when it moved anything (the layout then runs again).
    bool AfterLayout();

  private:
    RectTransform* View() const;
    Vec2 ParentScale() const;
    void MoveContent(float dx, float dy);
    static void ReadBar(Scrollbar* bar, float lastWritten, std::optional<float>& pending);
    static bool WriteBar(Scrollbar* bar, float position, float size, float& lastWritten);
    // Hides the bar while it is not `needed`, shows it again when it is and this view hid it; true
    // when it changed either way.
    static bool ShowBar(Scrollbar* bar, bool needed, bool& hid);

    Vec2 RevealShift(const Rect& viewport) const;

    std::optional<float> pendingX_, pendingY_;
    Ref<RectTransform> reveal_;
    float barX_ = -1, barY_ = -1;       // bar values as last written (-1: not linked yet)
    bool hidX_ = false, hidY_ = false;  // this view hid the bar: its content fit
    Vec2 normalized_{0, 1};
    bool synced_ = false;
};

}  // namespace vel
