/*
 * Moves the clocks on by one frame; a held frame still counts and advances device time, but adds
 * nothing to game time.
 */
#include "platform/core/Time.h"

namespace vel {

void Time::Advance(FrameClock& c, double realSeconds, bool held) {
    if (realSeconds < 0) realSeconds = 0;
    c.deviceDelta = realSeconds;
    c.deviceNow += realSeconds;
    ++c.frame;
    if (held) {
        c.realDelta = 0;
        c.delta = 0;
        return;
    }
    c.realDelta = realSeconds;
    c.delta = realSeconds * c.scale;
    c.realNow += realSeconds;
    c.now += c.delta;
}

}  // namespace vel
