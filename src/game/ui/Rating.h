#pragma once

#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/EngineRef.h"

namespace vel {
class LegacyAnimation;
class Sprite;
}  // namespace vel

namespace vel::game {

// The rate-us dialog: five stars and a rate button. While it waits for a choice the stars' animation
// loops; a tapped star fills the stars up to it and plays the rate button's tween; the rate button
// opens the game's store page and closes the dialog. The choice is only shown, never stored or sent.
// The first dialog survives scene changes; a copy in a later scene removes itself at once.
class Rating : public Component {
  public:
    static void Describe(Schema<Rating>& s);

    static constexpr int kStars = 5;
    // Stars from this index on carry a decoration (their first child), hidden once a star is chosen.
    static constexpr int kFirstDecorated = 2;

    static inline EngineRef<Rating> instance;

    Ref<SceneObject> rateUs;                // the dialog panel
    std::vector<Ref<SceneObject>> Stars;    // left to right, each with a UiImage
    std::shared_ptr<Sprite> filled, Empty;  // a chosen and an unchosen star
    Ref<LegacyAnimation> StarAnimator;      // runs while enabled
    Ref<SceneObject> rateUsButton;          // carries the Tween played when a star is chosen

    void OnCreate() override;
    void OnDestroy() override;

    void OpenRateus();
    void StarSelected(int i);
    void RateUs();
    void CloseRateUs();

    // "stars": one letter a star, F filled, E empty ("FFEEE"); "animating": the stars' animation runs.
    void Inspect(StateReport& out) const override;

  private:
    void DisableAllStars();
    void SetStar(int i, const std::shared_ptr<Sprite>& picture);
    bool ShowsFilled(int i) const;
    void SetAnimation(bool on);
};

}  // namespace vel::game
