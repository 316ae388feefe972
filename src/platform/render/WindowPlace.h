#pragma once

#include <span>

namespace vel {

// Whole-pixel rectangles and frame sizes of desktop windows, in the desktop's coordinates.
struct WindowRect {
    int x = 0, y = 0, w = 0, h = 0;
    constexpr bool operator==(const WindowRect&) const = default;
    constexpr bool Contains(const WindowRect& r) const {
        return r.x >= x && r.y >= y && r.x + r.w <= x + w && r.y + r.h <= y + h;
    }
};

// The window manager's frame around the window's drawing area.
struct WindowBorders {
    int top = 0, left = 0, bottom = 0, right = 0;
    constexpr bool operator==(const WindowBorders&) const = default;
};

// Where the game's window goes on a desktop. The game is a portrait phone screen: its window keeps the
// 9:16 shape of the logical screen, as large as the display's usable area (without panels and docks)
// holds with the frame around it, and never smaller than a size at which its text stays readable.
class WindowPlace {
  public:
    // The readable minimum of the drawing area, a third of the 1080 x 1920 screen.
    static constexpr int kMinWidth = 360, kMinHeight = 640;
    static constexpr int kAspectW = 9, kAspectH = 16;

    // The drawing area of a first window: the largest 9:16 area whose frame fits `usable`, centred in it.
    static WindowRect First(const WindowRect& usable, const WindowBorders& frame);
    // The smallest drawing area the window may be resized to: the readable minimum, or the first
    // window's size on a display too small for it.
    static void Minimum(const WindowRect& usable, const WindowBorders& frame, int& w, int& h);
    // Whether a remembered drawing area, with its frame, still lies wholly in one display's usable
    // area and is at least the readable minimum there.
    static bool StillFits(const WindowRect& area, const WindowBorders& frame,
                          std::span<const WindowRect> usable);
    // The frame's outer rectangle around a drawing area.
    static WindowRect Outer(const WindowRect& area, const WindowBorders& frame);
};

}  // namespace vel
