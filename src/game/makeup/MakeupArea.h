#pragma once

#include "platform/core/Component.h"

namespace vel::game {

// A face area the make-up tools paint over (its collider's object, tagged with its kind). A tap on it
// while a tool is chosen puts that tool's shade on whole, when the area is of the tool's kind; a press
// that wanders off before the release is no tap and does nothing.
class MakeupArea : public Component {
  public:
    static void Describe(Schema<MakeupArea>& s);

    void OnPress() override;
    void OnRelease() override;
    void Inspect(StateReport& out) const override;

  private:
    bool pressed_ = false;
    Vec2 pressedAt_;   // screen units
    int applied_ = 0;  // shades put on by taps here, for the runner's report
};

}  // namespace vel::game
