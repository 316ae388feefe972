#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/ui/UiLayoutHook.h"

namespace vel {

class RectTransform;

enum class LayoutKind { Vertical, Horizontal, Grid };

// Places the shown children of its object in a column (Vertical, from the top), a row (Horizontal,
// from the left) or a grid (rows of cellSize cells from the top-left), inside the padding and with
// `spacing` between them. Children keep their own sizes, except in a grid (cellSize) and with
// stretchChildren (a column's children take its inner width, a row's its inner height). With
// fitContent the object's own size along the flow follows its children (a scroll view's content).
//
// Children are placed again only when the set of shown children, their sizes, the group's settings
// or its size change, so a child that code moves (a tool dragged out of its list) stays where it was
// put until then.
class LayoutGroup : public Component, public UiLayoutHook {
  public:
    static void Describe(Schema<LayoutGroup>& s);

    LayoutKind kind = LayoutKind::Vertical;
    float paddingLeft = 0, paddingRight = 0, paddingTop = 0, paddingBottom = 0;
    Vec2 spacing;
    Vec2 cellSize{100, 100};
    int constraintCount = 0;  // grid columns; 0: as many as fit the width
    bool stretchChildren = false;
    bool fitContent = false;

    bool ArrangeChildren(Vec2 size) override;
    // Places the children at the next layout even if nothing seems to have changed.
    void SetDirty() { placed_ = false; }

  private:
    struct Entry {
        const RectTransform* rt;
        Vec2 sizeDelta;
        bool operator==(const Entry&) const = default;
    };
    struct Settings {
        LayoutKind kind;
        float left, right, top, bottom;
        Vec2 spacing, cellSize;
        int columns;
        bool stretch, fit;
        bool operator==(const Settings&) const = default;
    };
    Settings CurrentSettings() const;
    bool Changed(const std::vector<RectTransform*>& children, Vec2 size) const;
    void Remember(const std::vector<RectTransform*>& children, Vec2 size);
    int Columns(float innerWidth) const;

    std::vector<Entry> last_;
    std::vector<RectTransform*> scratch_;
    Vec2 lastSize_;
    Settings lastSettings_{};
    bool placed_ = false;
};

}  // namespace vel
