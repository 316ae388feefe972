// The headless frame drawn again only where it changed: every frame must be the very frame a renderer
// drawing it whole gives, and a frame where nothing changed must draw nothing.

#include <cmath>
#include <functional>
#include <vector>

#include "RenderFixture.h"
#include "platform/render/SpriteMask.h"

namespace vel::test {
namespace {

Image Soft(int w, int h, Rgba c) {
    Image img = Solid(w, h, c);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const float dx = (x + 0.5f) / w * 2 - 1, dy = (y + 0.5f) / h * 2 - 1;
            uint8_t* p = img.Pixel(x, y);
            p[1] = static_cast<uint8_t>(p[1] + y * 90 / h);
            p[3] = static_cast<uint8_t>(std::clamp((1 - std::sqrt(dx * dx + dy * dy)) * 3, 0.0f, 1.0f) * 255);
        }
    return img;
}

// A scene of every kind of drawing: a scaled backdrop covering the screen, scaled, mirrored, tinted and
// masked sprites, and an interface pass with fills, pictures and nested clips. `Change(frame)` moves,
// tints, shows and hides some of it, differently in each frame.
struct Scene {
    Engine engine;
    std::shared_ptr<Sprite> soft = Sprite::FromWholeImage(Soft(40, 30, {200, 40, 90, 255}));
    std::shared_ptr<Sprite> back = Sprite::FromWholeImage(Solid(50, 100, {30, 60, 90, 255}));
    std::vector<SceneObject*> objects;
    SpriteRenderer* masked = nullptr;
    SceneObject* mask = nullptr;
    float fillX = 10;
    Color pictureTint = Color::White();
    bool popup = false;

    Scene() {
        SceneObject* cam = engine.CreateRoot("Main Camera");
        cam->tag = "MainCamera";
        cam->AddComponent<Camera>()->orthographicSize = 2.0f;
        Add("Back", back, {0, 0}, {4.2f, 4.2f}, -1);
        for (int i = 0; i < 6; ++i)
            Add(std::string("S").append(std::to_string(i)), soft, {-0.6f + 0.25f * i, -1.2f + 0.45f * i},
                {1 + 0.3f * i, 1.2f}, i);
        masked = Add("Masked", soft, {0.1f, -0.5f}, {2, 2}, 9);
        masked->maskInteraction = SpriteMaskInteraction::VisibleInsideMask;
        mask = engine.CreateRoot("Mask");
        mask->SetPosition({0, -0.5f, 0});
        mask->AddComponent<SpriteMask>()->sprite = Sprite::FromWholeImage(Soft(30, 30, {255, 255, 255, 255}));
    }
    SpriteRenderer* Add(const std::string& name, std::shared_ptr<Sprite> sprite, Vec2 at, Vec2 scale,
                        int order) {
        SceneObject* o = engine.CreateRoot(name);
        o->SetPosition({at.x, at.y, 0});
        o->SetLocalScale({scale.x, scale.y, 1});
        auto* s = o->AddComponent<SpriteRenderer>();
        s->sprite = std::move(sprite);
        s->sortingOrder = order;
        s->flipX = order % 2 == 1;
        objects.push_back(o);
        return s;
    }
    void Interface() {
        Draw::FillRect({fillX, 20.5f, 30, 14}, {1, 1, 0, 0.6f});
        Draw::PushClip({20.4f, 100.6f, 120, 80});
        Draw::Picture(*soft, {30, 110, 80, 60}, pictureTint);
        Draw::PushClip({60, 0, 200, 140});
        Draw::Picture(*soft, {50, 90, 40, 30}, {0.5f, 1, 1, 1}, true, false);
        Draw::PopClip();
        Draw::PopClip();
        if (popup) {
            Draw::FillRect({0, 0, 200, 400}, {0, 0, 0, 0.4f});
            Draw::Picture(*soft, {40, 150, 120, 90});
        }
        Draw::Picture(*back, {150, 330, 25, 50});
    }
    void Change(int frame) {
        switch (frame % 6) {
            case 1:
                objects[3]->SetPosition({0.05f * frame, -0.2f, 0});
                break;  // one sprite moves
            case 2:
                fillX += 17;
                break;  // a fill moves
            case 3:
                pictureTint = {1, 0.7f, 0.7f, 0.8f};
                break;  // a tint changes
            case 4:
                mask->SetPosition({0.2f, -0.4f, 0});
                break;  // the mask moves
            case 5:
                popup = !popup;
                break;  // drawings come or go
            default:
                objects[5]->SetActive(frame % 12 != 0);
                break;  // a sprite hides
        }
    }
};

Image DrawOnce(Scene& scene, Renderer& renderer) {
    renderer.SetUiPass([&] { scene.Interface(); });
    scene.engine.Step(kFrame);
    return renderer.ReadFrame();
}

TEST(FrameDamage, EveryFrameDrawnInPartsIsTheFrameDrawnWhole) {
    Scene scene;
    Renderer renderer{RendererOptions{.screenWidth = 200, .screenHeight = 400}};
    std::string error;
    ASSERT_TRUE(renderer.Open(error)) << error;
    scene.engine.AddService(&renderer);
    int inParts = 0;
    for (int frame = 0; frame < 24; ++frame) {
        scene.Change(frame);
        const Image drawn = DrawOnce(scene, renderer);
        if (!renderer.stats().wholeFrame) ++inParts;
        // The same state again, drawn whole as if nothing were on the screen.
        renderer.ForgetFrame();
        const Image expected = DrawOnce(scene, renderer);
        EXPECT_TRUE(renderer.stats().wholeFrame);
        ASSERT_EQ(drawn.rgba, expected.rgba) << "frame " << frame;
    }
    EXPECT_GT(inParts, 12);
    scene.engine.RemoveService(&renderer);
}

// A doll-like picture: an opaque middle inside soft edges, with a pixel just short of opaque and a
// transparent one inside the middle, so that what it covers has holes to get wrong.
Image Doll() {
    Image img = Soft(40, 60, {90, 160, 40, 255});
    for (int y = 8; y < 52; ++y)
        for (int x = 6; x < 34; ++x) img.Pixel(x, y)[3] = 255;
    img.Pixel(20, 30)[3] = 254;
    img.Pixel(9, 44)[3] = 0;
    return img;
}

// Opaque drawings over others: a doll scaled up and down and mirrored, an opaque fill and an opaque
// picture of the interface drawn small, over a backdrop and sprites that move under them. The frames
// leave out what is covered, and must equal the frames of a renderer that draws everything.
struct CoverScene {
    Scene scene;
    std::shared_ptr<Sprite> doll = Sprite::FromWholeImage(Doll());
    std::shared_ptr<Sprite> plain = Sprite::FromWholeImage(Solid(64, 64, {10, 200, 120, 255}));
    std::shared_ptr<Sprite> large = Sprite::FromWholeImage(Soft(170, 150, {10, 20, 220, 255}));
    SpriteRenderer* figure = nullptr;
    Renderer* renderer = nullptr;
    CoverScene() { figure = scene.Add("Doll", doll, {0, 0.2f}, {2, 2}, 20); }
    void Interface() {
        scene.Interface();
        Draw::FillRect({0, 330, 200, 70}, Color{0.2f, 0.3f, 0.4f, 1});
        Draw::FillRect({0, 300, 120, 40}, Color{0.9f, 0.3f, 0.4f, 0.99f});
        renderer->Picture(*large, {110, 230, 80, 70}, Color::White(), false, false, true);
        Draw::Picture(*plain, {10, 240 + scene.fillX / 10, 64, 64});
    }
    void Change(int frame) {
        scene.Change(frame);
        const float s = 0.6f + 0.35f * static_cast<float>(frame % 9);
        figure->object()->SetLocalScale({frame % 4 == 3 ? -s : s, frame % 7 == 5 ? -s : s, 1});
        figure->object()->SetPosition({-0.3f + 0.07f * static_cast<float>(frame % 5), 0.2f, 0});
    }
};

TEST(FrameDamage, WhatOpaqueDrawingsCoverIsLeftOutWithTheSamePixels) {
    CoverScene skipping, drawing;
    Renderer left{RendererOptions{.screenWidth = 200, .screenHeight = 400}};
    Renderer all{RendererOptions{.screenWidth = 200, .screenHeight = 400, .skipCovered = false}};
    std::string error;
    for (auto [scene, renderer] : {std::pair{&skipping, &left}, std::pair{&drawing, &all}}) {
        Engine::Scope scope(scene->scene.engine);
        ASSERT_TRUE(renderer->Open(error)) << error;
        scene->renderer = renderer;
        renderer->SetUiPass([scene] { scene->Interface(); });
        scene->scene.engine.AddService(renderer);
    }
    long long covered = 0;
    int inParts = 0;
    for (int frame = 0; frame < 30; ++frame) {
        Image frames[2];
        int i = 0;
        for (auto [scene, renderer] : {std::pair{&skipping, &left}, std::pair{&drawing, &all}}) {
            scene->Change(frame);
            scene->scene.engine.Step(kFrame);
            Engine::Scope scope(scene->scene.engine);
            frames[i++] = renderer->ReadFrame();
        }
        EXPECT_EQ(all.stats().coveredPixels, 0);
        covered += left.stats().coveredPixels;
        if (!left.stats().wholeFrame) ++inParts;
        ASSERT_EQ(frames[0].rgba, frames[1].rgba) << "frame " << frame;
    }
    EXPECT_GT(covered, 0);
    EXPECT_GT(inParts, 10);
    skipping.scene.engine.RemoveService(&left);
    drawing.scene.engine.RemoveService(&all);
}

TEST_F(RenderTest, AFrameLikeTheLastDrawsNothingAndAMovedSpriteOnlyWhereItWasAndIs) {
    AddSprite("Back", Sprite::FromWholeImage(Solid(20, 40, {30, 60, 90, 255})), {0, 0})
        ->object()
        ->SetLocalScale({10, 10, 1});
    SpriteRenderer* small = AddSprite("Small", SolidSprite(10, 10, kRed), {0, 0}, 1);
    Frame();
    EXPECT_TRUE(renderer.stats().wholeFrame);
    const Image steady = Frame();
    EXPECT_FALSE(renderer.stats().wholeFrame);
    EXPECT_EQ(renderer.stats().redrawnPixels, 0);
    small->object()->SetPosition({0.3f, 0, 0});
    const Image moved = Frame();
    EXPECT_FALSE(renderer.stats().wholeFrame);
    EXPECT_EQ(renderer.stats().redrawnAreas, 2);
    EXPECT_EQ(renderer.stats().redrawnPixels, 2 * 10 * 10);
    EXPECT_EQ(At(moved, 100, 200), At(steady, 80, 100));  // the backdrop where the sprite was
    EXPECT_EQ(At(moved, 130, 200), kRed);
}

// A picture is scaled to the whole pixels its place covers, so moving or growing it by a fraction of a
// pixel changes nothing on the screen until one of its edges crosses a pixel's centre.
TEST_F(RenderTest, AMoveWithinAPixelDrawsNothingAndOneAcrossAPixelCentreDrawsWhatItChanged) {
    AddSprite("Back", Sprite::FromWholeImage(Solid(20, 40, {30, 60, 90, 255})), {0, 0})
        ->object()
        ->SetLocalScale({10, 10, 1});
    SpriteRenderer* soft =
        AddSprite("Soft", Sprite::FromWholeImage(Soft(20, 20, {200, 40, 90, 255})), {0, 0}, 1);
    soft->object()->SetLocalScale({1.5f, 1.5f, 1});  // 30 pixels square, edges on whole pixels
    Frame();
    struct Case {
        const char* what;
        Vec2 at;
        float scale;
        bool redrawn;
    } cases[] = {
        {"a fifth of a pixel right", {0.002f, 0}, 1.5f, false},
        {"a fifth of a pixel smaller", {0.002f, 0}, 1.496f, false},
        {"past half a pixel right", {0.006f, 0}, 1.496f, true},
        {"a pixel larger", {0.006f, 0}, 1.52f, true},
        {"back a fraction", {0.0058f, -0.001f}, 1.52f, false},
    };
    for (const Case& c : cases) {
        soft->object()->SetPosition({c.at.x, c.at.y, 0});
        soft->object()->SetLocalScale({c.scale, c.scale, 1});
        const Image drawn = Frame();
        ASSERT_FALSE(renderer.stats().wholeFrame) << c.what;
        EXPECT_EQ(renderer.stats().redrawnPixels > 0, c.redrawn) << c.what;
        renderer.ForgetFrame();
        ASSERT_EQ(drawn.rgba, Frame().rgba) << c.what;
    }
}

// Areas drawn again copy the still drawings under what changed from a composition kept of them: over
// the camera's clear, then over an opaque backdrop, with a soft still picture between, which changes
// tint once (the composition begun again).
TEST_F(RenderTest, AreasDrawnAgainCopyTheStillDrawingsUnderThemAsDrawingThemWouldGive) {
    camera->backgroundColor = {0.2f, 0.1f, 0.3f, 1};
    SpriteRenderer* back = AddSprite("Back", Sprite::FromWholeImage(Soft(20, 40, {30, 60, 90, 255})), {0, 0});
    back->object()->SetLocalScale({12, 12, 1});
    back->object()->SetActive(false);
    SpriteRenderer* stage =
        AddSprite("Stage", Sprite::FromWholeImage(Soft(40, 30, {200, 150, 40, 255})), {0, -0.5f}, 1);
    stage->object()->SetLocalScale({4, 3, 1});
    SpriteRenderer* mover =
        AddSprite("Mover", Sprite::FromWholeImage(Soft(16, 16, {250, 20, 20, 255})), {-0.6f, 0}, 2);
    Frame();
    long long copied = 0;
    for (int frame = 1; frame <= 10; ++frame) {
        mover->object()->SetPosition({-0.6f + 0.13f * frame, -0.3f + 0.05f * frame, 0});
        if (frame == 4) stage->color = {1, 0.8f, 0.8f, 0.9f};
        if (frame == 7) back->object()->SetActive(true);
        const Image drawn = Frame();
        if (frame != 7) {
            EXPECT_FALSE(renderer.stats().wholeFrame) << "frame " << frame;
        }
        copied += renderer.stats().underPixels;
        renderer.ForgetFrame();
        ASSERT_EQ(drawn.rgba, Frame().rgba) << "frame " << frame;
    }
    EXPECT_GT(copied, 0);
}

// A still backdrop larger than the screen under two small sprites that move apart: each frame is drawn
// again in several areas, and the backdrop's scaled pixels come from the copy kept of its shown part in
// every one of them, not scaled again for each.
TEST_F(RenderTest, AStillScaledPictureUnderSeveralRedrawnAreasIsScaledOnce) {
    AddSprite("Back", Sprite::FromWholeImage(Soft(20, 40, {30, 60, 90, 255})), {0, 0})
        ->object()
        ->SetLocalScale({12, 12, 1});
    SpriteRenderer* left = AddSprite("Left", SolidSprite(10, 10, kRed), {-0.7f, 1.5f}, 1);
    SpriteRenderer* right = AddSprite("Right", SolidSprite(10, 10, kBlue), {0.7f, -1.5f}, 1);
    Frame();
    Frame();
    for (int frame = 1; frame <= 4; ++frame) {
        left->object()->SetPosition({-0.7f + 0.3f * frame, 1.5f, 0});
        right->object()->SetPosition({0.7f - 0.3f * frame, -1.5f, 0});
        const Image drawn = Frame();
        ASSERT_FALSE(renderer.stats().wholeFrame);
        EXPECT_EQ(renderer.stats().redrawnAreas, 4);
        if (frame > 1) {
            EXPECT_EQ(renderer.stats().scaledPixels, 0) << "frame " << frame;
        }
        renderer.ForgetFrame();
        ASSERT_EQ(drawn.rgba, Frame().rgba) << "frame " << frame;
    }
}

}  // namespace
}  // namespace vel::test
