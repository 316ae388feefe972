#include "platform/render/FramePacer.h"

#include <algorithm>

namespace vel {

FramePacer::FramePacer(bool vsync, int refreshHz)
    : vsync_(vsync), interval_(1.0 / (refreshHz > 0 ? refreshHz : kDefaultRefresh)) {}

double FramePacer::Next(double now, bool hidden) {
    if (hidden) {
        // Pacing starts afresh when the window is shown again.
        deadline_ = -1;
        sampleStart_ = -1;
        return now + 1.0 / kHiddenFps;
    }
    if (vsync_) {
        if (sampleStart_ < 0) {
            sampleStart_ = now;
            sampled_ = 0;
        } else if (++sampled_ == kSample) {
            // Frames well above the refresh rate: the present does not wait, so the cap takes over.
            if ((now - sampleStart_) / sampled_ < 0.8 * interval_) vsync_ = false;
            sampleStart_ = now;
            sampled_ = 0;
        }
        if (vsync_) return now;
    }
    // Due times step by whole intervals, so the rate holds however long each frame took; a frame that
    // ran late moves them on rather than being followed by a burst.
    deadline_ = deadline_ < 0 ? now : deadline_ + interval_;
    if (deadline_ < now) deadline_ = now;
    return deadline_;
}

}  // namespace vel
