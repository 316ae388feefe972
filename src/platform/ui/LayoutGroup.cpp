/*
 * Places a group's children in a row, a column or a grid and can size the group to fit them.
 * ArrangeChildren gathers the active children that have a RectTransform, stops if nothing it
 * tracks has changed since the last pass, and otherwise pins each with PlaceAt. It then adjusts
 * its own size if asked and remembers the outcome for the next comparison. It returns true only
 * when the group's own size was changed.
 */
#include "platform/ui/LayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/RectTransform.h"

namespace vel {
namespace {

// Pins a child by its top-left corner at (left, top) within the parent (canvas units, y up, from the
// parent's top-left), whatever its pivot.
void PlaceAt(RectTransform& rt, float left, float top, Vec2 size) {
    rt.anchorMin = rt.anchorMax = {0, 1};
    rt.sizeDelta = size;
    // Anchored y grows upward while top grows downward, hence the minus. A 100 x 40 child with a
    // centred pivot at left 10, top 20 gets (60, -40).
    rt.anchoredPosition = {left + rt.pivot.x * size.x, -top - (1 - rt.pivot.y) * size.y};
}

}  // namespace

VEL_REGISTER(LayoutGroup);

void LayoutGroup::Describe(Schema<LayoutGroup>& s) {
    s.Enum("kind", &LayoutGroup::kind,
           {{"Vertical", LayoutKind::Vertical},
            {"Horizontal", LayoutKind::Horizontal},
            {"Grid", LayoutKind::Grid}})
        .Field("paddingLeft", &LayoutGroup::paddingLeft)
        .Field("paddingRight", &LayoutGroup::paddingRight)
        .Field("paddingTop", &LayoutGroup::paddingTop)
        .Field("paddingBottom", &LayoutGroup::paddingBottom)
        .Field("spacing", &LayoutGroup::spacing)
        .Field("cellSize", &LayoutGroup::cellSize)
        .Field("constraintCount", &LayoutGroup::constraintCount)
        .Field("stretchChildren", &LayoutGroup::stretchChildren)
        .Field("fitContent", &LayoutGroup::fitContent)
        .Op("SetDirty", &LayoutGroup::SetDirty);
}

LayoutGroup::Settings LayoutGroup::CurrentSettings() const {
    return {kind,    paddingLeft, paddingRight,    paddingTop,      paddingBottom,
            spacing, cellSize,    constraintCount, stretchChildren, fitContent};
}

int LayoutGroup::Columns(float innerWidth) const {
    if (constraintCount > 0) return constraintCount;
    float step = cellSize.x + spacing.x;
    // A row of n cells has n - 1 gaps, so one spacing is added to the width first: 430 wide with
    // cells of 100 and gaps of 10 gives 440 / 110 = 4 columns. The result is at least 1, as the
    // caller divides by it.
    return step > 0 ? std::max(1, static_cast<int>(std::floor((innerWidth + spacing.x) / step))) : 1;
}

bool LayoutGroup::Changed(const std::vector<RectTransform*>& children, Vec2 size) const {
    if (!placed_ || children.size() != last_.size() || !(size == lastSize_)) return true;
    Settings settings = CurrentSettings();
    if (!(settings == lastSettings_)) return true;
    for (size_t i = 0; i < children.size(); ++i)
        if (!(last_[i] == Entry{children[i], children[i]->sizeDelta})) return true;
    return false;
}

void LayoutGroup::Remember(const std::vector<RectTransform*>& children, Vec2 size) {
    last_.clear();
    // Taken after placing, because PlaceAt writes sizeDelta; earlier sizes could look changed on
    // the next pass.
    for (RectTransform* rt : children) last_.push_back({rt, rt->sizeDelta});
    lastSize_ = size;
    lastSettings_ = CurrentSettings();
    placed_ = true;
}

bool LayoutGroup::ArrangeChildren(Vec2 size) {
    scratch_.clear();
    for (const auto& child : object()->children()) {
        if (!child->activeSelf()) continue;
        if (auto* rt = child->GetComponent<RectTransform>()) scratch_.push_back(rt);
    }
    if (!Changed(scratch_, size)) return false;

    const float innerW = size.x - paddingLeft - paddingRight, innerH = size.y - paddingTop - paddingBottom;
    float extent = 0;  // along the flow, padding included
    if (kind == LayoutKind::Grid) {
        int cols = Columns(innerW);
        for (size_t i = 0; i < scratch_.size(); ++i) {
            // With 3 columns, child 4 (counted from 0) lands in column 1 of row 1.
            int col = static_cast<int>(i) % cols, row = static_cast<int>(i) / cols;
            PlaceAt(*scratch_[i], paddingLeft + col * (cellSize.x + spacing.x),
                    paddingTop + row * (cellSize.y + spacing.y), cellSize);
        }
        // Rounds up: 7 children in 3 columns need (7 + 2) / 3 = 3 rows.
        int rows = scratch_.empty() ? 0 : (static_cast<int>(scratch_.size()) + cols - 1) / cols;
        extent = paddingTop + paddingBottom + rows * cellSize.y + std::max(0, rows - 1) * spacing.y;
    } else {
        const bool column = kind == LayoutKind::Vertical;
        float at = column ? paddingTop : paddingLeft;
        for (RectTransform* rt : scratch_) {
            // A child stretched by its own anchors keeps its size along them.
            Vec2 s{rt->sizeDelta.x + (rt->anchorMax.x - rt->anchorMin.x) * size.x,
                   rt->sizeDelta.y + (rt->anchorMax.y - rt->anchorMin.y) * size.y};
            if (stretchChildren) (column ? s.x : s.y) = column ? innerW : innerH;
            if (column)
                PlaceAt(*rt, paddingLeft, at, s);
            else
                PlaceAt(*rt, at, paddingTop, s);
            at += (column ? s.y : s.x) + (column ? spacing.y : spacing.x);
        }
        // Takes back the gap added after the last child: top padding 10, heights 40 and 60 and
        // spacing 5 run to 120, so 115, then 125 with a bottom padding of 10.
        if (!scratch_.empty()) at -= column ? spacing.y : spacing.x;
        extent = at + (column ? paddingBottom : paddingRight);
    }

    bool resized = false;
    if (fitContent) {
        auto* self = GetComponent<RectTransform>();
        const bool vertical = kind != LayoutKind::Horizontal;
        float current = vertical ? size.y : size.x;
        // The tolerance stops rounding noise from being reported as a resize.
        if (self && std::abs(current - extent) > 1e-3f) {
            (vertical ? self->sizeDelta.y : self->sizeDelta.x) += extent - current;
            // The new size is what gets remembered, so a next call with it finds nothing changed.
            size = vertical ? Vec2{size.x, extent} : Vec2{extent, size.y};
            resized = true;
        }
    }
    Remember(scratch_, size);
    return resized;
}

}  // namespace vel
