#include "platform/render/WindowPlace.h"

#include <algorithm>

namespace vel {

WindowRect WindowPlace::Outer(const WindowRect& a, const WindowBorders& f) {
    return {a.x - f.left, a.y - f.top, a.w + f.left + f.right, a.h + f.top + f.bottom};
}

WindowRect WindowPlace::First(const WindowRect& usable, const WindowBorders& f) {
    const int roomW = std::max(usable.w - f.left - f.right, kAspectW);
    const int roomH = std::max(usable.h - f.top - f.bottom, kAspectH);
    // Whole steps of 9 x 16 keep the shape exact; the height decides unless the width is the tighter.
    const int steps = std::max(1, std::min(roomW / kAspectW, roomH / kAspectH));
    WindowRect a{0, 0, steps * kAspectW, steps * kAspectH};
    // The frame is what is centred, so the drawing area sits below the title bar.
    a.x = usable.x + (usable.w - (a.w + f.left + f.right)) / 2 + f.left;
    a.y = usable.y + (usable.h - (a.h + f.top + f.bottom)) / 2 + f.top;
    return a;
}

void WindowPlace::Minimum(const WindowRect& usable, const WindowBorders& frame, int& w, int& h) {
    const WindowRect first = First(usable, frame);
    w = std::min(kMinWidth, first.w);
    h = std::min(kMinHeight, first.h);
}

bool WindowPlace::StillFits(const WindowRect& area, const WindowBorders& frame,
                            std::span<const WindowRect> usable) {
    if (area.w <= 0 || area.h <= 0) return false;
    const WindowRect outer = Outer(area, frame);
    return std::any_of(usable.begin(), usable.end(), [&](const WindowRect& u) {
        int minW = 0, minH = 0;
        Minimum(u, frame, minW, minH);
        return u.Contains(outer) && area.w >= minW && area.h >= minH;
    });
}

}  // namespace vel
