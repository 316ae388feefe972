/*
 * Checks how world points and screen presses find colliders. Shapes are placed as root objects and
 * then asked directly, through Physics2D, or by injected pointer input whose effect is read after
 * a Step. Screen and world meet at 100 pixels per unit here, so pixel (540, 960) is world (5.4,
 * 9.6). A collider covered by a UI panel must not get the press.
 */
#include "../ui/UiTestScene.h"
#include "platform/input/BoxCollider2D.h"
#include "platform/input/CircleCollider2D.h"
#include "platform/input/Physics2D.h"
#include "platform/input/PolygonCollider2D.h"

namespace vel::test {
namespace {

// Keeps the handler calls in order, so a test can compare the whole sequence and notice a repeated
// or missing call.
struct PressRecorder : Component {
    static void Describe(Schema<PressRecorder>&) {}
    void OnPress() override { seen.push_back("press"); }
    void OnRelease() override { seen.push_back("release"); }
    std::vector<std::string> seen;
};

class ColliderTest : public UiTestScene {
  protected:
    SceneObject* At(const std::string& name, Vec3 pos, Vec3 scale = {1, 1, 1}) {
        SceneObject* o = engine.CreateRoot(name);
        o->SetPosition(pos);
        o->SetLocalScale(scale);
        return o;
    }
};

TEST_F(ColliderTest, PointQueriesFollowShapeOffsetAndScale) {
    auto* box = At("Box", {2, 3}, {2, 1})->AddComponent<BoxCollider2D>();
    // Scale applies to the offset as well as the size: centre x is 2 + 0.5 * 2 = 3 and half the
    // width is 1 * 2 / 2 = 1.
    box->size = {1, 2};
    box->offset = {0.5f, 0};  // world: x 2..4, y 2..4
    auto* circle = At("Circle", {10, 10}, {1, 3})->AddComponent<CircleCollider2D>();
    circle->radius = 1;  // world radius 3 (the larger scale)
    auto* poly = At("Poly", {20, 0})->AddComponent<PolygonCollider2D>();
    poly->points = {{0, 0}, {4, 0}, {4, 1}, {1, 1}, {1, 4}, {0, 4}};  // an L

    struct Case {
        Collider2D* c;
        Vec2 p;
        bool inside;
    };
    const Case cases[] = {
        {box, {3.5f, 3}, true},     {box, {2, 2}, true},
        {box, {1.9f, 3}, false},    {box, {4.1f, 3}, false},
        {box, {3.5f, 4.1f}, false}, {circle, {12.9f, 10}, true},
        {circle, {10, 7.1f}, true}, {circle, {12.2f, 12.2f}, false},
        {poly, {20.5f, 3}, true},   {poly, {23, 0.5f}, true},
        {poly, {22, 2}, false},     {poly, {24, 1}, true},  // a corner
        {poly, {19.9f, 2}, false},
    };
    // Point (12.2, 12.2) lies inside the circle's bounding square, but its distance is about 3.11,
    // beyond radius 3. Point (22, 2) lies in the notch of the L, so testing the polygon's bounds
    // would not be enough.
    for (const auto& c : cases)
        EXPECT_EQ(c.c->OverlapPoint(c.p), c.inside) << c.c->object()->name << " " << c.p.x << "," << c.p.y;
}

TEST_F(ColliderTest, OverlapPointFindsTheFirstShownColliderWithItsTag) {
    SceneObject* lips = At("Lips", {5, 5});
    lips->tag = "Lipstick";
    lips->AddComponent<BoxCollider2D>()->size = {2, 2};
    SceneObject* cheek = At("Cheek", {5, 5});
    cheek->tag = "Blushes";
    cheek->AddComponent<CircleCollider2D>()->radius = 3;

    Collider2D* hit = Physics2D::OverlapPoint({5, 5});
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->object()->tag, "Lipstick");
    // 2.5 units from the shared centre: past the box's half width of 1, within the circle's radius
    // of 3.
    EXPECT_EQ(Physics2D::OverlapPoint({7.5f, 5})->object()->tag, "Blushes");
    lips->SetActive(false);
    EXPECT_EQ(Physics2D::OverlapPoint({5, 5})->object(), cheek);
    // Here the component is switched off while its object stays active; that alone must take it
    // out of the query.
    cheek->GetComponent<CircleCollider2D>()->SetEnabled(false);
    EXPECT_EQ(Physics2D::OverlapPoint({5, 5}), nullptr);
}

TEST_F(ColliderTest, PressAndReleaseReachTheCollidersComponentsUnlessUiIsOnTop) {
    SceneObject* face = At("Face", {5.4f, 9.6f});  // the screen's centre in this test's world
    face->AddComponent<BoxCollider2D>()->size = {2, 2};
    auto* rec = face->AddComponent<PressRecorder>();
    Input::InjectPress({540, 960});
    Step();
    EXPECT_EQ(rec->seen, std::vector<std::string>{"press"});
    EXPECT_EQ(Input::PointerWorld(), (Vec2{5.4f, 9.6f}));
    Input::InjectMove({0, 0});
    Input::InjectRelease();  // released far away: still this collider's release
    Step();
    EXPECT_EQ(rec->seen, (std::vector<std::string>{"press", "release"}));

    // Pixel x 900 is world 9.0, while the box spans 4.4 to 6.4.
    Tap({900, 960});  // outside the box
    EXPECT_EQ(rec->seen.size(), 2u);

    // The panel is centred on the screen and so covers the collider's press point; the count must
    // stay at two.
    ImageBox("Panel", nullptr, {0, 0}, {300, 300});
    Tap({540, 960});
    EXPECT_EQ(rec->seen.size(), 2u);
}

}  // namespace
}  // namespace vel::test
