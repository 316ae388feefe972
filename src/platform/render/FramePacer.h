#pragma once

namespace vel {

// When the window's next frame starts. With vsync the renderer's present waits for the display, so
// frames start at once; without it (or when the vsync the renderer claims does not hold frames back,
// as on virtual displays) frames are capped at the display's refresh rate. A hidden or minimised window
// runs a few frames a second, enough to notice being shown again. Times are in seconds on any steady
// clock.
class FramePacer {
  public:
    static constexpr int kDefaultRefresh = 60;  // when the display does not say
    static constexpr double kHiddenFps = 4;
    // Frames measured before deciding whether vsync really paces them.
    static constexpr int kSample = 30;

    FramePacer(bool vsync, int refreshHz);

    // Called when a frame has ended at `now`: when the next one should start (`now` for at once).
    double Next(double now, bool hidden);

    bool vsyncPaces() const { return vsync_; }
    double interval() const { return interval_; }

  private:
    bool vsync_;
    double interval_;
    double deadline_ = -1;  // when the last capped frame was due to start
    double sampleStart_ = -1;
    int sampled_ = 0;
};

}  // namespace vel
