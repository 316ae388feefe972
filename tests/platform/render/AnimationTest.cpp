/*
 * Runs scene components through fixed time steps and checks the poses, colours and pixels they
 * leave behind. Each test attaches a component to a scene object, steps the engine a counted
 * number of frames, then compares the result with a value worked out from duration and frame
 * count. Steps moves time on without looking at the picture, while Frame gives an image whose
 * pixels can be compared. End poses are compared exactly, so a component has to land on its target
 * and not merely come near it.
 */
#include "RenderFixture.h"
#include "platform/core/Motion.h"
#include "platform/render/Animator.h"
#include "platform/render/LegacyAnimation.h"
#include "platform/render/Overlay.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/Tween.h"

namespace vel::test {
namespace {

// At 60 frames a second, Steps(engine, 15) is a quarter of a second, which is how the frame counts
// in the tests relate to the durations they set.
void Steps(Engine& engine, int n) {
    for (int i = 0; i < n; ++i) engine.Step(kFrame);
}

// Gives each test a white sprite with a tween that moves, scales and fades it together over 30
// frames. Tests that check values part of the way through switch the ease to Linear, so that
// progress can be worked out from the frame count.
class TweenTest : public RenderTest {
  protected:
    void SetUp() override {
        // Has to come first: the lines below already use the engine and AddSprite from the base
        // fixture.
        RenderTest::SetUp();
        sprite = AddSprite("Panel", SolidSprite(10, 10, {255, 255, 255, 255}), {0, 0});
        tween = sprite->object()->AddComponent<Tween>();
        tween->animatePosition = true;
        tween->fromPosition = {0, 0, 0};
        tween->toPosition = {1, 2, 0};
        tween->animateScale = true;
        tween->fromScale = {1, 1, 1};
        tween->toScale = {2, 2, 1};
        tween->animateAlpha = true;
        tween->fromAlpha = 0;
        tween->toAlpha = 1;
        tween->duration = 0.5f;  // 30 frames
        // OutBack overshoots its target before settling, so the exact end values checked later
        // also show that the overshoot is gone when the tween stops.
        tween->ease = Ease::OutBack;
        tween->onFinished.AddListener([this] { ++finished; });
        engine.Step(kFrame);
    }
    SpriteRenderer* sprite = nullptr;
    Tween* tween = nullptr;
    // Goes up on each arrival at an end, forwards or backwards; a run that is turned round before
    // its end adds nothing.
    int finished = 0;
};

TEST_F(TweenTest, ForwardThenBackwardEndsWhereItStarted) {
    // Applies the from values at once: the pose and the alpha of 0 are read below with no step in
    // between.
    tween->ResetToBeginning();
    const Vec3 startPos = sprite->object()->localPosition();
    const Vec3 startScale = sprite->object()->localScale();
    EXPECT_EQ(sprite->color.a, 0);

    tween->PlayForward();
    Steps(engine, 15);
    EXPECT_TRUE(tween->IsPlaying());
    EXPECT_EQ(finished, 0);
    Steps(engine, 15);
    EXPECT_FALSE(tween->IsPlaying());
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(sprite->object()->localPosition(), (Vec3{1, 2, 0}));
    EXPECT_EQ(sprite->object()->localScale(), (Vec3{2, 2, 1}));
    EXPECT_EQ(sprite->color.a, 1);
    EXPECT_EQ(sprite->color.r, 1);  // alpha only: the colour stays

    tween->PlayReverse();
    // Ten steps more than the 30 needed, so a tween that ran on or reported its end twice would
    // show up in the count of 2.
    Steps(engine, 40);
    EXPECT_EQ(finished, 2);
    EXPECT_EQ(sprite->object()->localPosition(), startPos);
    EXPECT_EQ(sprite->object()->localScale(), startScale);
    EXPECT_EQ(sprite->color.a, 0);
}

// Reversing keeps the progress made so far: 12 of 30 frames forward is 0.4, so the way back takes
// 12 frames and not 30. After 11 of them it is still playing, and the twelfth ends it.
TEST_F(TweenTest, ReversingHalfWayGoesBackFromThere) {
    tween->ease = Ease::Linear;
    tween->ResetToBeginning();
    tween->PlayForward();
    Steps(engine, 12);
    const float reached = tween->Progress();
    EXPECT_NEAR(reached, 12.0f / 30, 1e-4);
    tween->PlayReverse();
    Steps(engine, 11);
    EXPECT_TRUE(tween->IsPlaying());
    Steps(engine, 1);
    EXPECT_FALSE(tween->IsPlaying());
    // Compared exactly, although adding and subtracting float steps can leave a small remainder,
    // so the last step has to stop at 0 itself.
    EXPECT_EQ(tween->Progress(), 0);
    EXPECT_EQ(sprite->object()->localPosition(), (Vec3{0, 0, 0}));
    EXPECT_EQ(finished, 1);  // only the reverse reached an end
}

TEST_F(TweenTest, DelayAndInstantTweens) {
    tween->ease = Ease::Linear;
    tween->ResetToBeginning();
    tween->delay = 0.25f;  // 15 frames
    tween->PlayForward();
    // The whole delay passes with progress held at 0; the 3 steps after it count in full, giving 3
    // / 30 = 0.1.
    Steps(engine, 15);
    EXPECT_EQ(tween->Progress(), 0);
    Steps(engine, 3);
    EXPECT_NEAR(tween->Progress(), 3.0f / 30, 1e-4);

    tween->delay = 0;
    tween->duration = 0;
    // Starts from a forward run stopped at 0.1, which never reported an end, so the single finish
    // counted below comes from this call alone, without any step.
    tween->PlayReverse();  // no time at all: there at once
    EXPECT_EQ(tween->Progress(), 0);
    EXPECT_EQ(finished, 1);
}

TEST_F(TweenTest, DrivesTheDrawnColour) {
    // With the other channels off, the sprite keeps its place, size and alpha, and only the colour
    // can change the pixel read at the middle of the image.
    tween->animatePosition = tween->animateScale = tween->animateAlpha = false;
    tween->animateColor = true;
    tween->fromColor = {1, 0, 0, 1};
    tween->toColor = {0, 0, 1, 1};
    tween->ResetToBeginning();
    EXPECT_EQ(At(Frame(), 100, 200), kRed);
    tween->PlayForward();
    Steps(engine, 40);
    EXPECT_EQ(At(Frame(), 100, 200), kBlue);
}

TEST_F(RenderTest, ParticleBurstChangesPixelsThenEnds) {
    SceneObject* o = engine.CreateRoot("Sparkle");
    auto* fx = o->AddComponent<ParticleEffect>();
    fx->color = {1, 1, 0, 1};
    fx->count = 30;
    fx->speed = 1.5f;
    fx->lifetime = 0.5f;
    fx->size = 0.1f;
    // Taken before Play as the reference for both ends of the test: the burst must differ from it,
    // and the last frame must match it again.
    const Image empty = Frame();
    EXPECT_FALSE(fx->IsPlaying());

    fx->Play();
    EXPECT_TRUE(fx->IsPlaying());
    Image early = Frame();
    EXPECT_NE(early.rgba, empty.rgba);
    Image later = Frame();
    // No Steps call lies between the early and later images, so the test relies on Frame itself
    // moving time on.
    for (int i = 0; i < 5; ++i) later = Frame();
    EXPECT_NE(later.rgba, early.rgba) << "particles move";
    int lit = 0;
    // Each pixel takes four bytes, so this reads only the red one, which the yellow particles
    // raise.
    for (size_t i = 0; i < later.rgba.size(); i += 4) lit += later.rgba[i] > 0;
    EXPECT_GT(lit, 0);

    Steps(engine, 30);  // past the longest lifetime
    EXPECT_FALSE(fx->IsPlaying());
    EXPECT_EQ(Frame().rgba, empty.rgba);
}

TEST_F(RenderTest, AnimatorBoolsEaseTowardsTheirPoseAndBack) {
    auto* s = AddSprite("Button", SolidSprite(10, 10, {255, 255, 255, 255}), {0.5f, 0});
    auto* anim = s->object()->AddComponent<Animator>();
    anim->parameters = {"Open", "Pressed"};
    // The lists are matched to parameters by index and may be shorter: "Pressed" has no entry here
    // and so shifts nothing, while its scale and tint come from index 1 below.
    anim->positionOffsets = {{0, 1, 0}};
    anim->scaleFactors = {{1, 1, 1}, {1.5f, 1.5f, 1}};
    anim->tints = {Color::White(), {1, 0, 0, 1}};
    anim->duration = 0.25f;
    // Lets the animator take its rest pose before any bool changes. Offsets add to that pose: 0.5,
    // 0 at rest plus 0, 1 for "Open" gives 0.5, 1.
    engine.Step(kFrame);

    anim->SetBool("Open", true);
    EXPECT_TRUE(anim->GetBool("Open"));
    EXPECT_FALSE(anim->GetBool("Pressed"));
    Steps(engine, 15);
    EXPECT_FALSE(anim->IsMoving());
    EXPECT_EQ(s->object()->localPosition(), (Vec3{0.5f, 1, 0}));

    anim->SetBool("Pressed", true);
    Steps(engine, 15);
    EXPECT_EQ(s->object()->localScale(), (Vec3{1.5f, 1.5f, 1}));
    EXPECT_EQ(s->color, (Color{1, 0, 0, 1}));

    anim->SetBool("Open", false);
    anim->SetBool("Pressed", false);
    Steps(engine, 15);
    EXPECT_EQ(s->object()->localPosition(), (Vec3{0.5f, 0, 0}));
    EXPECT_EQ(s->object()->localScale(), (Vec3{1, 1, 1}));
    EXPECT_EQ(s->color, Color::White());

    anim->SetBool("Unknown", true);  // remembered, moves nothing
    EXPECT_TRUE(anim->GetBool("Unknown"));
}

TEST_F(RenderTest, AnAnimatorThatOnlyScalesLeavesThePlaceToWhoeverSetsIt) {
    auto* s = AddSprite("Drawer", SolidSprite(10, 10, {255, 255, 255, 255}), {0.5f, 0});
    auto* anim = s->object()->AddComponent<Animator>();
    anim->parameters = {"Open"};
    anim->scaleFactors = {{1, 4, 1}};
    engine.Step(kFrame);
    // If the animator wrote positions without having any offsets, it would pull the object back to
    // its rest place at 0.5, 0.
    s->object()->SetLocalPosition(
        {2, 3, 0});  // placed after the animator took its rest pose, as a layout does
    anim->SetBool("Open", true);
    Steps(engine, 20);
    EXPECT_EQ(s->object()->localScale(), (Vec3{1, 4, 1}));
    EXPECT_EQ(s->object()->localPosition(), (Vec3{2, 3, 0}));
}

TEST_F(RenderTest, LegacyAnimationLoopsWhileEnabled) {
    auto* s = AddSprite("Icon", SolidSprite(10, 10, {255, 255, 255, 255}), {0, 0});
    auto* loop = s->object()->AddComponent<LegacyAnimation>();
    loop->kind = LoopKind::Pulse;
    loop->amplitude = 0.2f;
    loop->period = 1.0f;
    Steps(engine, 16);  // about a quarter loop: near the largest scale
    // The amplitude of 0.2 puts the peak near 1.2, so 1.15 leaves room for 16 steps not falling
    // exactly on it.
    EXPECT_GT(s->object()->localScale().x, 1.15f);
    // Disabling restores the rest pose within the call, as the check below comes before any step;
    // the steps after it show that the loop stays still.
    loop->SetEnabled(false);
    EXPECT_EQ(s->object()->localScale(), (Vec3{1, 1, 1}));
    Steps(engine, 10);
    EXPECT_EQ(s->object()->localScale(), (Vec3{1, 1, 1}));

    // Changed while the loop is disabled and the scale is back at rest, so the bob starts from a
    // clean pose.
    loop->kind = LoopKind::Bob;
    loop->SetEnabled(true);
    Steps(engine, 16);
    EXPECT_GT(s->object()->localPosition().y, 0.15f);
    loop->SetEnabled(false);
    EXPECT_EQ(s->object()->localPosition(), (Vec3{0, 0, 0}));
}

// Calm motion stills every loop at its pose at rest (mid-loop included) and throws no particles; the
// loops start again when it is lifted.
TEST_F(RenderTest, CalmMotionStillsLoopsAtRestAndThrowsNoParticles) {
    auto* s = AddSprite("Icon", SolidSprite(10, 10, {255, 255, 255, 255}), {0, 0});
    auto* pulse = s->object()->AddComponent<LegacyAnimation>();
    pulse->kind = LoopKind::Pulse;
    pulse->amplitude = 0.2f;
    auto* sway = s->object()->AddComponent<LegacyAnimation>();
    sway->kind = LoopKind::Sway;
    sway->amplitude = 0.3f;
    Steps(engine, 16);
    ASSERT_GT(s->object()->localScale().x, 1.15f);
    Motion::SetCalm(engine.world(), true);
    // Unlike disabling a loop, calm motion is given one step here to take effect before the pose
    // is checked.
    Steps(engine, 1);
    EXPECT_EQ(s->object()->localScale(), (Vec3{1, 1, 1}));
    EXPECT_EQ(s->object()->localPosition(), (Vec3{0, 0, 0}));
    Steps(engine, 40);
    EXPECT_EQ(s->object()->localScale(), (Vec3{1, 1, 1}));

    auto* fx = engine.CreateRoot("Sparkle")->AddComponent<ParticleEffect>();
    fx->count = 30;
    fx->lifetime = 0.5f;
    fx->Play();
    EXPECT_FALSE(fx->IsPlaying());

    Motion::SetCalm(engine.world(), false);
    Steps(engine, 16);
    EXPECT_GT(s->object()->localScale().x, 1.15f);
    // Played anew, since the call made under calm motion started nothing.
    fx->Play();
    EXPECT_TRUE(fx->IsPlaying());
}

// Covers the whole screen with one tinted picture, so any pixel can tell whether the overlay was
// drawn.
class FullScreenOverlay : public Component {
  public:
    static void Describe(Schema<FullScreenOverlay>&) {}
    // Must be set before the first frame is drawn, because OnOverlay dereferences it.
    std::shared_ptr<Sprite> picture;
    Color colour = Color::White();
    void OnOverlay() override {
        // Set before the draw, which takes no colour of its own.
        Overlay::SetColor(colour);
        Overlay::DrawTexture(Overlay::ScreenRect(), *picture);
    }
};
VEL_REGISTER(FullScreenOverlay);

TEST_F(RenderTest, OverlayDrawsOverTheWorld) {
    AddSprite("World", SolidSprite(40, 40, kRed), {0, 0}, 1000);
    auto* o = engine.CreateRoot("Ads")->AddComponent<FullScreenOverlay>();
    o->picture = SolidSprite(4, 4, {255, 255, 255, 255});
    o->colour = {0, 1, 0, 1};
    Image frame = Frame();
    EXPECT_EQ(At(frame, 100, 200), kGreen);
    // Opposite corners of the 200 by 400 image show that the overlay reaches the edges; the middle
    // pixel shows that it covers the red sprite, which returns once the overlay is disabled.
    EXPECT_EQ(At(frame, 0, 0), kGreen);
    EXPECT_EQ(At(frame, 199, 399), kGreen);
    o->SetEnabled(false);
    EXPECT_EQ(At(Frame(), 100, 200), kRed);
}

}  // namespace
}  // namespace vel::test
