/*
 * Runs a star-choice dialog whose only record of the choice is the pictures on the stars.
 * StarSelected stops the idle animation, clears the row and fills it up to the chosen star.
 * OpenRateus later reads those pictures back to decide whether the animation should run. RateUs
 * hands over to the ad manager and then closes through CloseRateUs, which leaves at least the
 * first two stars filled for the next opening.
 */
#include "game/ui/Rating.h"

#include <string>

#include "game/ads/AdsInappManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Shown.h"
#include "platform/render/LegacyAnimation.h"
#include "platform/render/Tween.h"
#include "platform/ui/UiImage.h"

namespace vel::game {

namespace {
using R = Rating;

// Looks at the first kStars entries only; extra stars are ignored, and a short list is reported
// once for its size and then checked as far as it goes.
void CheckStars(const R& c, ContentCheck& r) {
    if (c.Stars.size() < R::kStars)
        r.Fail("Stars has " + std::to_string(c.Stars.size()) + " stars; the dialog shows " +
               std::to_string(R::kStars));
    for (size_t n = 0; n < c.Stars.size() && n < R::kStars; ++n) {
        const SceneObject* star = c.Stars[n].get();
        if (!star) {
            r.Fail("Stars[" + std::to_string(n) + "] is not set");
            // An unset star has no components or children to look at, so the other checks are
            // skipped for it.
            continue;
        }
        if (!star->GetComponent<UiImage>()) r.Fail("Stars[" + std::to_string(n) + "] needs a UiImage");
        if (static_cast<int>(n) >= R::kFirstDecorated && star->children().empty())
            r.Fail("Stars[" + std::to_string(n) + "] needs a first child: its decoration");
    }
    if (c.rateUsButton && !c.rateUsButton->GetComponent<Tween>())
        r.Fail("rateUsButton needs a Tween, played when a star is chosen");
}
}  // namespace

void Rating::Describe(Schema<Rating>& s) {
    s.Field("rateUs", &R::rateUs)
        .Required()
        .Field("Stars", &R::Stars)
        .Required()
        .Field("filled", &R::filled)
        .Required()
        .Field("Empty", &R::Empty)
        .Required()
        .Field("StarAnimator", &R::StarAnimator)
        .Required()
        .Field("rateUsButton", &R::rateUsButton)
        .Required()
        .Op("OpenRateus", &R::OpenRateus)
        .Op("StarSelected", &R::StarSelected)
        .Op("RateUs", &R::RateUs)
        .Op("CloseRateUs", &R::CloseRateUs)
        .Check(CheckStars);
}
VEL_REGISTER(Rating);

// The copy that fails to claim the slot must return here, before it is marked to be kept across
// scenes.
void Rating::OnCreate() {
    if (!instance.Claim(this)) {
        Engine::Current().DestroyImmediate(object());
        return;
    }
    Engine::Current().KeepAcrossScenes(object());
}

void Rating::OnDestroy() {
    instance.Release(this);
}

// An index outside the list is ignored, which lets DisableAllStars count up to kStars even when
// fewer stars are set.
void Rating::SetStar(int i, const std::shared_ptr<Sprite>& picture) {
    if (i < 0 || i >= static_cast<int>(Stars.size())) return;
    if (SceneObject* star = Stars[i].get()) {
        if (auto* image = star->GetComponent<UiImage>()) image->sprite = picture;
    }
}

// Compares sprite pointers, not image contents: a star counts as filled only when it holds the
// very sprite in `filled`. The test for an unset `filled` comes first, because a star without a
// picture would otherwise match null.
bool Rating::ShowsFilled(int i) const {
    if (i < 0 || i >= static_cast<int>(Stars.size()) || !filled) return false;
    const SceneObject* star = Stars[i].get();
    const auto* image = star ? star->GetComponent<UiImage>() : nullptr;
    return image && image->sprite == filled;
}

void Rating::SetAnimation(bool on) {
    if (LegacyAnimation* a = StarAnimator.get()) a->SetEnabled(on);
}

void Rating::Inspect(StateReport& out) const {
    std::string shown;
    // E stands for anything that is not filled, an unset star included.
    for (int n = 0; n < kStars && n < static_cast<int>(Stars.size()); ++n)
        shown += ShowsFilled(n) ? 'F' : 'E';
    out.Set("stars", shown);
    const LegacyAnimation* a = StarAnimator.get();
    out.Set("animating", a != nullptr && a->enabled());
}

// The animation is started first and stopped again if the star at index 2, 3 or 4 is filled. The
// first two do not count, because CloseRateUs fills them whatever was chosen.
void Rating::OpenRateus() {
    SetShown(rateUs, true);
    SetAnimation(true);
    // A choice of three or more stars still shown keeps the stars still.
    if (ShowsFilled(4) || ShowsFilled(3) || ShowsFilled(2)) SetAnimation(false);
}

void Rating::DisableAllStars() {
    for (int n = 0; n < kStars; ++n) SetStar(n, Empty);
    // This loop indexes Stars directly, so unlike the SetStar loop above it needs its own check
    // against the list's size.
    for (int n = kFirstDecorated; n < kStars && n < static_cast<int>(Stars.size()); ++n) {
        SceneObject* star = Stars[n].get();
        if (star && !star->children().empty()) star->children().front()->SetActive(false);
    }
}

void Rating::StarSelected(int i) {
    // A star outside the five would fill a row that is not there.
    if (i < 0 || i >= kStars) {
        Log::Error("StarSelected: there is no star " + std::to_string(i));
        return;
    }
    if (SceneObject* button = rateUsButton.get()) {
        if (auto* tween = button->GetComponent<Tween>()) {
            // Rewound first so that each choice plays the tween from its start, even when an
            // earlier play has not finished.
            tween->ResetToBeginning();
            tween->PlayForward();
        }
    }
    SetAnimation(false);
    // Clearing before filling lets a later, lower choice shrink the row: index 4 gives FFFFF, and
    // index 1 after it gives FFEEE.
    DisableAllStars();
    for (int n = 0; n <= i; ++n) SetStar(n, filled);
}

// The dialog closes even when there is no ad manager; the failure shows only in the log.
void Rating::RateUs() {
    if (AdsInappManager* ads = AdsInappManager::instance.get())
        ads->RateUs();
    else
        Log::Error("RateUs: no ad manager to open the store page");
    CloseRateUs();
}

// Fills the first two stars without clearing the others. A choice of index 0 (FEEEE) becomes
// FFEEE, while index 3 (FFFFE) stays as it is and keeps the stars still when the dialog next
// opens.
void Rating::CloseRateUs() {
    SetShown(rateUs, false);
    SetAnimation(true);
    SetStar(0, filled);
    SetStar(1, filled);
}

}  // namespace vel::game
