/*
 * Checks the rating dialog: which stars end up filled, when the star animation runs, how the rate
 * button's tween restarts, and on which platform the store page opens. MakeRating wires a dialog
 * by hand and the fixture loads it with the first scene, keeping that first rig for the whole test
 * because the dialog survives scene changes. The tests call the dialog's methods directly and read
 * the result from sprites, active flags and the recorded links.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/ads/AdsInappManager.h"
#include "game/support/GameTestBed.h"
#include "game/ui/Rating.h"
#include "platform/device/AppInfo.h"
#include "platform/device/Device.h"
#include "platform/device/LinkOpener.h"
#include "platform/render/LegacyAnimation.h"
#include "platform/render/Tween.h"
#include "platform/ui/UiImage.h"

namespace vel::test {
namespace {

using game::AdsInappManager;
using game::Rating;

// The pointers do not own anything; the objects belong to the engine and stay valid as long as the
// first dialog does.
struct RatingRig {
    Rating* rating = nullptr;
    SceneObject* panel = nullptr;
    std::vector<UiImage*> stars;
    std::vector<SceneObject*> decorations;  // of stars 3 to 5
    LegacyAnimation* animation = nullptr;
    Tween* tween = nullptr;
};

// The dialog as a scene carries it, with an ad manager beside it.
RatingRig MakeRating(Engine& engine) {
    RatingRig g;
    SceneObject* root = engine.CreateRoot("RatingCanvas");
    g.rating = root->AddComponent<Rating>();
    // The panel starts hidden while the Rating component sits on the root above it, so the
    // component's own object is active before the dialog is opened.
    g.panel = Make(engine, "Panel", root, false);
    SceneObject* row = Make(engine, "Stars", g.panel);
    g.animation = row->AddComponent<LegacyAnimation>();
    g.rating->filled = NamedSprite("filled");
    g.rating->Empty = NamedSprite("empty");
    for (int i = 0; i < Rating::kStars; ++i) {
        auto* image = Add<UiImage>(engine, "Star" + std::to_string(i), row);
        image->sprite = g.rating->Empty;
        // The decoration is a child of its star, and only stars from index kFirstDecorated on get
        // one, so positions in decorations do not match positions in stars.
        if (i >= Rating::kFirstDecorated) g.decorations.push_back(Make(engine, "Sparkle", image->object()));
        g.stars.push_back(image);
        // Stars must be added from left to right, since StarSelected takes a position in this
        // list.
        g.rating->Stars.push_back(image->object());
    }
    g.tween = Add<Tween>(engine, "RateButton", g.panel);
    g.tween->animateScale = true;
    // The tween starts at 0.8, away from the resting scale of 1, so a test can tell a restarted
    // tween from a finished one by the scale alone.
    g.tween->fromScale = {0.8f, 0.8f, 1};
    g.rating->rateUs = g.panel;
    g.rating->StarAnimator = g.animation;
    g.rating->rateUsButton = g.tween->object();
    return g;
}

class RatingTest : public GameTest {
  protected:
    void SetUp() override {
        engine.AddService(&links);
        for (const char* scene : {"MainMenu", "MainGame"}) {
            AddScene(scene, [this] {
                RatingRig r = MakeRating(engine);
                // The second scene builds another dialog that is soon destroyed, so the rig stays
                // with the first.
                if (!rig.rating) rig = r;
                Add<AdsInappManager>(engine, "AdsInappManager", nullptr);
            });
        }
        LoadScene("MainMenu");
    }
    // links is a member of this class and is destroyed before the engine in the base class, so it
    // must be taken out of the engine here.
    ~RatingTest() override { engine.RemoveService(&links); }

    // One letter a star: F filled, E empty.
    std::string Shown() const {
        // Sprites are compared by identity, so a star showing anything but the filled picture
        // counts as empty.
        std::string s;
        for (UiImage* star : rig.stars) s += star->sprite == rig.rating->filled ? 'F' : 'E';
        return s;
    }
    // True only if no decoration is hidden. A false result would prove just one of them hidden,
    // which is why the tests loop over them when they expect the whole set gone.
    bool DecorationsShown() const {
        for (SceneObject* d : rig.decorations)
            if (!d->activeSelf()) return false;
        return true;
    }

    RecordingLinkOpener links;
    RatingRig rig;
};

TEST_F(RatingTest, StarsShownAfterEachWayThroughTheDialog) {
    struct Case {
        std::string name;
        std::function<void(Rating&)> play;
        std::string stars;
        bool animating;
    };
    // StarSelected counts from 0, so 2 fills three stars, and a lower choice empties the stars
    // above it: 4 and then 1 ends as FFEEE. Closing with no choice or with only the first star
    // leaves two filled and the animation on, while a choice of the third or fourth star is kept
    // with the animation off. Indexes 5 and -1 lie outside the five stars and change nothing.
    const std::vector<Case> cases = {
        {"open, nothing chosen", [](Rating& r) { r.OpenRateus(); }, "EEEEE", true},
        {"the third star", [](Rating& r) { r.OpenRateus(), r.StarSelected(2); }, "FFFEE", false},
        {"the fifth, then the second",
         [](Rating& r) { r.OpenRateus(), r.StarSelected(4), r.StarSelected(1); }, "FFEEE", false},
        {"the first star, then closed", [](Rating& r) { r.OpenRateus(), r.StarSelected(0), r.CloseRateUs(); },
         "FFEEE", true},
        {"closed with no choice", [](Rating& r) { r.OpenRateus(), r.CloseRateUs(); }, "FFEEE", true},
        {"closed with no choice, opened again",
         [](Rating& r) { r.OpenRateus(), r.CloseRateUs(), r.OpenRateus(); }, "FFEEE", true},
        {"the fourth, rated, opened again",
         [](Rating& r) { r.OpenRateus(), r.StarSelected(3), r.RateUs(), r.OpenRateus(); }, "FFFFE", false},
        {"the third, closed, opened again",
         [](Rating& r) { r.OpenRateus(), r.StarSelected(2), r.CloseRateUs(), r.OpenRateus(); }, "FFFEE",
         false},
        {"a star that is not there", [](Rating& r) { r.OpenRateus(), r.StarSelected(5), r.StarSelected(-1); },
         "EEEEE", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh dialog: all empty, decorations shown, closed.
        for (UiImage* star : rig.stars) star->sprite = rig.rating->Empty;
        for (SceneObject* d : rig.decorations) d->SetActive(true);
        rig.rating->CloseRateUs();
        // Closing can itself fill the first two stars, as the case closed with no choice shows, so
        // they are emptied a second time.
        for (UiImage* star : rig.stars) star->sprite = rig.rating->Empty;
        c.play(*rig.rating);
        EXPECT_EQ(Shown(), c.stars);
        EXPECT_EQ(rig.animation->enabled(), c.animating);
    }
}

TEST_F(RatingTest, ChoosingAStarHidesTheDecorationsAndPlaysTheRateButtonsTween) {
    rig.rating->OpenRateus();
    EXPECT_TRUE(rig.panel->activeSelf());
    EXPECT_TRUE(DecorationsShown());
    rig.rating->StarSelected(2);
    EXPECT_TRUE(rig.tween->IsPlaying());
    // Sixty frames make one second, long enough for the tween to finish and settle at full scale.
    Step(60);
    EXPECT_FALSE(rig.tween->IsPlaying());
    EXPECT_FLOAT_EQ(rig.tween->object()->localScale().x, 1.0f);
    // Another choice plays it again from its beginning.
    rig.rating->StarSelected(3);
    EXPECT_TRUE(rig.tween->IsPlaying());
    // No frame has run since the choice, so the starting scale must be applied by StarSelected
    // itself, not by the next step.
    EXPECT_FLOAT_EQ(rig.tween->object()->localScale().x, 0.8f);
    for (SceneObject* d : rig.decorations) EXPECT_FALSE(d->activeSelf());
    rig.rating->CloseRateUs();
    EXPECT_FALSE(rig.panel->activeSelf());
    for (SceneObject* d : rig.decorations) EXPECT_FALSE(d->activeSelf());  // they stay hidden
}

TEST_F(RatingTest, RatingOpensTheStorePageOnAndroidOnlyAndAlwaysCloses) {
    // The links recorded add up over the three rounds, so the single entry expected after the loop
    // rules out a page opened on the other two platforms.
    for (RunningPlatform platform :
         {RunningPlatform::Other, RunningPlatform::IPhone, RunningPlatform::Android}) {
        Device::SetPlatform(engine.world(), platform);
        rig.rating->OpenRateus();
        rig.rating->StarSelected(4);
        rig.rating->RateUs();
        EXPECT_FALSE(rig.panel->activeSelf()) << PlatformName(platform);
    }
    // ASSERT stops the test here if the history is empty, before its first entry is read.
    ASSERT_EQ(links.History().size(), 1u);
    EXPECT_EQ(links.History()[0].url,
              "https://play.google.com/store/apps/details?id=" + AppInfo::Identifier());
}

TEST_F(RatingTest, TheFirstDialogSurvivesAndALaterScenesCopyGoesAtOnce) {
    // No extra Step follows, unlike in the popup test: the copies must be gone by the end of the
    // frame that loads the scene.
    LoadScene("MainGame");
    EXPECT_EQ(Rating::instance.get(), rig.rating);
    for (const auto& root : engine.SceneRoots()) {
        EXPECT_EQ(root->GetComponent<Rating>(), nullptr);
        EXPECT_EQ(root->GetComponent<AdsInappManager>(), nullptr);
    }
    // The pointer kept from the first scene must still drive the dialog, with its star objects
    // alive as well.
    rig.rating->OpenRateus();
    rig.rating->StarSelected(1);
    EXPECT_EQ(Shown(), "FFEEE");
}

}  // namespace
}  // namespace vel::test
