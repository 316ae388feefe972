#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "RenderFixture.h"
#include "platform/io/BackgroundWrites.h"
#include "platform/io/Png.h"

namespace vel::test {
namespace {

// SDL's dummy video driver stands in for a display while a test lives.
class DummyDisplay {
  public:
    DummyDisplay() {
        const char* previous = std::getenv("SDL_VIDEODRIVER");
        had_ = previous != nullptr;
        if (had_) saved_ = previous;
        ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    }
    ~DummyDisplay() {
        if (had_)
            ::setenv("SDL_VIDEODRIVER", saved_.c_str(), 1);
        else
            ::unsetenv("SDL_VIDEODRIVER");
    }

  private:
    bool had_ = false;
    std::string saved_;
};

// Draws the same small scene and returns the frame, in a window or headless; `shown` is the size of
// the frames drawn for the window.
Image DrawScene(bool window, std::string& error, Vec2* shown = nullptr,
                const std::filesystem::path& capture = {}) {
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
    if (shown) *shown = renderer.FrameSize();
    if (!capture.empty()) {
        renderer.CaptureToFile(capture);
        engine.Step(kFrame);
        engine.Step(kFrame);  // the frames after a capture are the window's again
        if (shown) {
            EXPECT_EQ(renderer.FrameSize(), *shown);
        }
    }
    return renderer.ReadFrame();
}

// The window draws its frames at its own pixel size (here half the screen's), the screen's layout
// scaled as it is drawn; a frame read back or captured is drawn at the screen's size through the same
// calls, so it holds the pixels a headless run saves (scaled pictures within a few levels).
TEST(WindowMode, DrawsAtTheWindowsSizeAndReadsAndCapturesAtTheScreens) {
    Image windowed;
    std::string error;
    Vec2 shown;
    const std::filesystem::path capture = std::filesystem::temp_directory_path() /
                                          ("velmora-window-capture-" + std::to_string(::getpid()) + ".png");
    {
        DummyDisplay display;
        windowed = DrawScene(true, error, &shown, capture);
    }
    if (windowed.Empty()) GTEST_SKIP() << "no dummy video driver: " << error;
    EXPECT_EQ(shown, (Vec2{60, 100}));
    BackgroundWrites::Wait();
    Image captured;
    ASSERT_TRUE(Png::DecodeFile(capture, captured, error)) << error;
    std::filesystem::remove(capture);
    EXPECT_EQ(captured.width, 120);
    EXPECT_EQ(captured.height, 200);
    const Image headless = DrawScene(false, error);
    ASSERT_EQ(windowed.width, 120);
    ASSERT_EQ(windowed.height, 200);
    EXPECT_LE(LargestDifference(windowed, headless), kScaledTolerance);
    EXPECT_LE(LargestDifference(captured, headless), kScaledTolerance);
    EXPECT_NE(At(headless, 60, 100), At(headless, 0, 0));
}

}  // namespace
}  // namespace vel::test
