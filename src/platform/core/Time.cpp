/*
 * Steps a frame clock once, counting negative time as zero and scaling only game time.
 */
#include "platform/core/Time.h"

namespace vel {

void Time::Advance(FrameClock& c, double realSeconds) {
    if (realSeconds < 0) realSeconds = 0;
    c.realDelta = realSeconds;
    c.delta = realSeconds * c.scale;
    c.realNow += realSeconds;
    c.now += c.delta;
    ++c.frame;
}

}  // namespace vel
