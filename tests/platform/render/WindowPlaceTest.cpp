#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "platform/render/FramePacer.h"
#include "platform/render/WindowPlace.h"

namespace vel {

void PrintTo(const WindowRect& r, std::ostream* os) {
    *os << r.w << "x" << r.h << "+" << r.x << "+" << r.y;
}

namespace {

constexpr WindowBorders kFrame{20, 1, 5, 1};  // a title bar and thin edges

struct FirstCase {
    const char* what;
    WindowRect usable;
    WindowBorders frame;
    WindowRect expected;
};

// The first window is the largest 9:16 drawing area whose frame fits the usable area, the frame centred.
TEST(WindowPlace, FirstWindowIsTheLargestPortraitThatFitsWithItsFrame) {
    const FirstCase cases[] = {
        {"a 1366 x 768 laptop", {0, 0, 1366, 768}, kFrame, {476, 23, 414, 736}},
        {"a full HD screen with a bottom panel", {0, 0, 1920, 1040}, kFrame, {676, 23, 567, 1008}},
        {"no frame at all", {0, 0, 1366, 768}, {}, {467, 0, 432, 768}},
        {"a second display to the right, not at the origin",
         {1920, 100, 1080, 1920},
         kFrame,
         {1929, 123, 1062, 1888}},
        {"a wide, very short display", {0, 0, 3000, 300}, kFrame, {1423, 21, 153, 272}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const WindowRect a = WindowPlace::First(c.usable, c.frame);
        EXPECT_EQ(a, c.expected);
        EXPECT_EQ(a.w * 16, a.h * 9);
        EXPECT_TRUE(c.usable.Contains(WindowPlace::Outer(a, c.frame)));
    }
}

TEST(WindowPlace, MinimumIsReadableUnlessTheDisplayIsSmaller) {
    int w = 0, h = 0;
    WindowPlace::Minimum({0, 0, 1920, 1080}, kFrame, w, h);
    EXPECT_EQ(w, WindowPlace::kMinWidth);
    EXPECT_EQ(h, WindowPlace::kMinHeight);
    // 600 high leaves room for 575: the minimum shrinks to the first window, so it still fits.
    WindowPlace::Minimum({0, 0, 800, 600}, kFrame, w, h);
    EXPECT_EQ(h, 560);
    EXPECT_EQ(w, 315);
}

TEST(WindowPlace, ARememberedPlaceIsKeptOnlyWhileItFitsADisplay) {
    const std::vector<WindowRect> displays = {{0, 0, 1366, 768}, {1366, 0, 1920, 1080}};
    struct Case {
        const char* what;
        WindowRect area;
        bool fits;
    } cases[] = {
        {"where it was first placed", {476, 23, 414, 736}, true},
        {"moved to the second display", {2000, 40, 540, 960}, true},
        {"title bar above the top of the screen", {476, 10, 414, 736}, false},
        {"across the two displays", {1200, 40, 400, 700}, false},
        {"on a display that is gone", {4000, 40, 400, 700}, false},
        {"shrunk below the readable size", {100, 100, 200, 300}, false},
        {"an empty rectangle", {100, 100, 0, 0}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(WindowPlace::StillFits(c.area, kFrame, displays), c.fits);
    }
}

// Frames ended at `times`; the gaps the pacer asks for between them.
TEST(FramePacer, CapsAtTheRefreshRateWithoutVsync) {
    FramePacer pacer(false, 0);
    EXPECT_DOUBLE_EQ(pacer.interval(), 1.0 / 60);
    double t = 10;
    double start = pacer.Next(t + 0.002, false);  // the first frame: the next starts at once
    EXPECT_DOUBLE_EQ(start, t + 0.002);
    // Quick frames wait for the next due time; due times step by whole intervals.
    for (int i = 1; i <= 5; ++i) {
        const double due = pacer.Next(start + 0.003, false);
        EXPECT_NEAR(due - start, 1.0 / 60, 1e-9) << i;
        start = due;
    }
    // A frame that ran late is followed at once, with no burst of frames to catch up.
    const double late = start + 0.1;
    EXPECT_DOUBLE_EQ(pacer.Next(late, false), late);
    EXPECT_NEAR(pacer.Next(late + 0.001, false) - late, 1.0 / 60, 1e-9);
}

TEST(FramePacer, TrustsVsyncOnlyWhileItHoldsFramesBack) {
    // Presents that wait for a 60 Hz display: every frame starts at once.
    FramePacer paced(true, 60);
    double t = 0;
    for (int i = 0; i < 3 * FramePacer::kSample; ++i, t += 1.0 / 60)
        EXPECT_DOUBLE_EQ(paced.Next(t, false), t);
    EXPECT_TRUE(paced.vsyncPaces());
    // A vsync that does not wait (frames at 400 a second): the cap takes over after one sample.
    FramePacer unpaced(true, 60);
    t = 0;
    for (int i = 0; i <= FramePacer::kSample; ++i, t += 0.0025) unpaced.Next(t, false);
    EXPECT_FALSE(unpaced.vsyncPaces());
    const double due = unpaced.Next(t, false);
    EXPECT_NEAR(unpaced.Next(due + 0.0025, false) - due, 1.0 / 60, 1e-9);
}

TEST(FramePacer, OutOfSightRunsAFewFramesASecond) {
    FramePacer pacer(false, 144);
    EXPECT_DOUBLE_EQ(pacer.Next(5.0, true), 5.0 + 1 / FramePacer::kHiddenFps);
    // Shown again, pacing starts afresh at the display's rate.
    EXPECT_DOUBLE_EQ(pacer.Next(6.0, false), 6.0);
    EXPECT_NEAR(pacer.Next(6.001, false) - 6.0, 1.0 / 144, 1e-9);
}

}  // namespace
}  // namespace vel
