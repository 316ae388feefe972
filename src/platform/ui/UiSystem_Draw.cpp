/*
 * Draws the laid-out graphics from back to front and finds the one under a point by walking the
 * same list from front to back. Both work on the draw list that Layout fills: DrawPass refreshes
 * it first, while Raycast takes it as it stands.
 */
#include "platform/render/Draw.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiSystem.h"

namespace vel {

void UiSystem::DrawPass() {
    Layout();
    // Consecutive graphics under the same clip share one clip push.
    bool pushed = false;
    // Holds a meaningful value only while `pushed` is true.
    Rect current;
    for (Graphic* g : DrawList()) {
        if (g->IsDestroyed() || !g->IsActiveAndEnabled()) continue;
        const Rect& r = g->screenRect();
        if (g->clipped()) {
            const Rect& c = g->clipRect();
            // Rectangles that merely touch count as outside: with a clip from x 0 to 100, a
            // graphic starting at x 100 is skipped.
            if (c.w <= 0 || c.h <= 0 || r.x >= c.x + c.w || r.y >= c.y + c.h || r.x + r.w <= c.x ||
                r.y + r.h <= c.y)
                continue;  // wholly outside its mask
            if (!pushed || !(current == c)) {
                if (pushed) Draw::PopClip();
                Draw::PushClip(c);
                pushed = true;
                current = c;
            }
        } else if (pushed) {
            Draw::PopClip();
            pushed = false;
        }
        g->DrawGraphic();
    }
    if (pushed) Draw::PopClip();
}

Graphic* UiSystem::Raycast(Vec2 screen) {
    const auto& list = DrawList();
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        Graphic* g = *it;
        if (g->IsDestroyed() || !g->IsActiveAndEnabled() || !g->raycastTarget) continue;
        // The list dates from the last layout, so a parent may have been switched off since.
        if (!g->object()->activeInHierarchy()) continue;
        if (!g->screenRect().Contains(screen)) continue;
        if (g->clipped() && !g->clipRect().Contains(screen)) continue;
        return g;
    }
    return nullptr;
}

}  // namespace vel
