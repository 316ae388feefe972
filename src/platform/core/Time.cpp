#include "platform/core/Time.h"

namespace vel {

void Time::Advance(double realSeconds) {
    if (realSeconds < 0) realSeconds = 0;
    realDelta_ = realSeconds;
    delta_ = realSeconds * scale_;
    realNow_ += realSeconds;
    now_ += delta_;
    ++frame_;
}

void Time::Reset() {
    delta_ = realDelta_ = now_ = realNow_ = 0;
    scale_ = 1;
    frame_ = 0;
}

}  // namespace vel
