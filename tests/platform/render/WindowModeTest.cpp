#include <cstdlib>

#include "RenderFixture.h"

namespace vel::test {
namespace {

// Draws the same small scene and returns the frame, in a window or headless.
Image DrawScene(bool window, std::string& error) {
    Engine engine;
    Renderer renderer{RendererOptions{
        .window = window, .screenWidth = 120, .screenHeight = 200, .windowWidth = 60, .windowHeight = 100}};
    if (!renderer.Open(error)) return {};
    engine.AddService(&renderer);
    auto* cam = engine.CreateRoot("Cam")->AddComponent<Camera>();
    cam->orthographicSize = 1.0f;
    cam->backgroundColor = {0.2f, 0.3f, 0.4f, 1};
    Image img = Solid(30, 20, kRed);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 30; ++x) img.Pixel(x, y)[3] = static_cast<uint8_t>(x * 8);
    auto* s = engine.CreateRoot("S")->AddComponent<SpriteRenderer>();
    s->sprite = Sprite::FromWholeImage(img);
    s->object()->SetLocalScale({1.5f, 2, 1});
    s->flipX = true;
    for (int i = 0; i < 3; ++i) engine.Step(kFrame);
    EXPECT_EQ(renderer.windowed(), window);
    return renderer.ReadFrame();
}

// The window draws through the same calls into a frame of the logical size, so a player sees the
// pixels a headless run saves (scaled pictures within a few levels). SDL's dummy video driver stands in for a
// display.
TEST(WindowMode, DrawsTheSamePixelsAsHeadless) {
    const char* previous = std::getenv("SDL_VIDEODRIVER");
    const std::string saved = previous ? previous : "";
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    std::string error;
    const Image windowed = DrawScene(true, error);
    if (previous)
        ::setenv("SDL_VIDEODRIVER", saved.c_str(), 1);
    else
        ::unsetenv("SDL_VIDEODRIVER");
    if (windowed.Empty()) GTEST_SKIP() << "no dummy video driver: " << error;
    const Image headless = DrawScene(false, error);
    ASSERT_EQ(windowed.width, 120);
    ASSERT_EQ(windowed.height, 200);
    EXPECT_LE(LargestDifference(windowed, headless), kScaledTolerance);
    EXPECT_NE(At(headless, 60, 100), At(headless, 0, 0));
}

}  // namespace
}  // namespace vel::test
