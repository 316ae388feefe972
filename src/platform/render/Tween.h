#pragma once

#include "platform/core/Component.h"
#include "platform/render/Easing.h"
#include "platform/render/Tintable.h"

namespace vel {

// A prepared animation of its own object, played forwards (from → to) or backwards (to → from):
// local position, local scale, and the colour or just the alpha of the object's first Tintable
// component (a sprite renderer, a UI image or label). It continues from wherever it is, so reversing
// half-way goes back from there. onFinished fires when either direction reaches its end.
class Tween : public Component {
  public:
    bool animatePosition = false;
    Vec3 fromPosition, toPosition;
    bool animateScale = false;
    Vec3 fromScale{1, 1, 1}, toScale{1, 1, 1};
    bool animateColor = false;
    Color fromColor = Color::White(), toColor = Color::White();
    bool animateAlpha = false;  // only the alpha; the colour's red, green and blue stay
    float fromAlpha = 1, toAlpha = 1;

    float duration = 0.3f;
    float delay = 0;  // before each play, in seconds
    Ease ease = Ease::Linear;
    bool playOnStart = false;
    bool useRealTime = false;  // ignore the time scale (menus shown while the game is paused)
    Event onFinished;

    void PlayForward();
    void PlayReverse();
    // Jumps to the start (from values) and stops.
    void ResetToBeginning();
    bool IsPlaying() const { return playing_; }
    // 0 at the from values, 1 at the to values.
    float Progress() const { return progress_; }

    void OnStart() override;
    void OnUpdate() override;
    void Inspect(StateReport& out) const override;
    static void Describe(Schema<Tween>& s);

  private:
    void Play(int direction);
    void Apply();
    Tintable* Target() const;

    float progress_ = 0;
    int direction_ = 1;
    bool playing_ = false;
    float delayLeft_ = 0;
};

}  // namespace vel
