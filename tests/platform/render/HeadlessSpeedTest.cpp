// The headless renderer's shortcuts: they must save work without changing a pixel. The engine's own
// blitters are held to SDL's software renderer, which draws the same frames when they are turned off.

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <vector>

#include "RenderFixture.h"
#include "platform/render/SoftBlit.h"
#include "platform/render/SpriteMask.h"

namespace vel::test {
namespace {

TEST_F(RenderTest, PictureDrawnAtTwoSizesEveryFrameKeepsAPrescaledCopyOfEach) {
    // A backdrop and its thumbnail on a button: one texture, two sizes in every frame.
    auto sprite = Sprite::FromWholeImage(Solid(20, 10, kRed));
    AddSprite("Big", sprite, {0, 0})->object()->SetLocalScale({3, 2, 1});
    AddSprite("Small", sprite, {0, 1})->object()->SetLocalScale({0.5f, 0.5f, 1});
    Image first = Frame();
    EXPECT_EQ(renderer.stats().scaledDraws, 2);
    for (int i = 0; i < 2; ++i) {
        Image later = Frame();
        EXPECT_EQ(renderer.stats().scaledDraws, 0) << "frame " << i + 2;
        EXPECT_EQ(later.rgba, first.rgba) << "frame " << i + 2;
    }
}

// ---- the pixel loops against SDL's, over every source alpha and channel value ----------------------

// Source pixels vary along x, frame pixels along y; the channels of each take different values.
uint32_t SourcePixel(int s, int a) {
    return uint32_t(a) << 24 | uint32_t(s) << 16 | uint32_t(255 - s) << 8 | uint32_t((s * 7) & 255);
}
uint32_t FramePixel(int d) {
    return uint32_t((d * 5 + 3) & 255) << 24 | uint32_t(d) << 16 | uint32_t((d * 3) & 255) << 8 |
           uint32_t(255 - d);
}

class BlitterParity : public ::testing::Test {
  protected:
    static constexpr int kSide = 256;
    using Loop = std::function<void(uint32_t* dst, const uint32_t* src, int n)>;

    void SetUp() override {
        frame_ = SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_NE(frame_, nullptr);
        sdl_ = SDL_CreateSoftwareRenderer(frame_);
        ASSERT_NE(sdl_, nullptr);
        texture_ = SDL_CreateTexture(sdl_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, kSide, kSide);
        ASSERT_NE(texture_, nullptr);
    }
    void TearDown() override {
        if (texture_) SDL_DestroyTexture(texture_);
        if (sdl_) SDL_DestroyRenderer(sdl_);
        if (frame_) SDL_FreeSurface(frame_);
    }

    uint32_t* FrameRow(int y) {
        return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(frame_->pixels) + y * frame_->pitch);
    }
    void ResetFrame() {
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x) FrameRow(y)[x] = FramePixel(y);
    }

    // Copies a source of one alpha over the frame with SDL and with `loop`; the number of differing
    // pixels, with the first one reported.
    int Compare(int alpha, SDL_BlendMode blend, BlitTint tint, const Loop& loop) {
        std::vector<uint32_t> src(kSide * kSide);
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x) src[y * kSide + x] = SourcePixel(x, alpha);
        SDL_UpdateTexture(texture_, nullptr, src.data(), kSide * 4);
        SDL_SetTextureBlendMode(texture_, blend);
        SDL_SetTextureColorMod(texture_, tint.r, tint.g, tint.b);
        SDL_SetTextureAlphaMod(texture_, tint.a);
        ResetFrame();
        SDL_RenderCopy(sdl_, texture_, nullptr, nullptr);
        SDL_RenderFlush(sdl_);
        int differing = 0;
        for (int y = 0; y < kSide; ++y) {
            std::vector<uint32_t> own(kSide, FramePixel(y));
            // In uneven pieces, so the loops' tails are compared as well as their bodies.
            for (int x0 : {0, 5, 18}) {
                const int x1 = x0 == 0 ? 5 : x0 == 5 ? 18 : kSide;
                loop(own.data() + x0, src.data() + y * kSide + x0, x1 - x0);
            }
            for (int x = 0; x < kSide; ++x) {
                if (own[x] == FrameRow(y)[x]) continue;
                if (differing++ == 0)
                    ADD_FAILURE() << std::hex << "source " << SourcePixel(x, alpha) << " over "
                                  << FramePixel(y) << ": SDL " << FrameRow(y)[x] << ", ours " << own[x];
            }
        }
        return differing;
    }

    SDL_Surface* frame_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
    SDL_Texture* texture_ = nullptr;
};

TEST_F(BlitterParity, CopiesAndBlendsGiveSdlsPixels) {
    struct Case {
        const char* name;
        SDL_BlendMode blend;
        BlitTint tint;
        Loop loop;
    };
    auto tinted = [](auto fn, BlitTint t) {
        return [fn, t](uint32_t* d, const uint32_t* s, int n) { fn(d, s, n, t); };
    };
    const Case cases[] = {
        {"copy", SDL_BLENDMODE_NONE, {}, SoftBlit::Copy},
        {"copy tinted",
         SDL_BLENDMODE_NONE,
         {107, 74, 94, 255},
         tinted(SoftBlit::CopyTinted, {107, 74, 94, 255})},
        {"blend", SDL_BLENDMODE_BLEND, {}, SoftBlit::Blend},
        {"blend tinted",
         SDL_BLENDMODE_BLEND,
         {107, 74, 94, 255},
         tinted(SoftBlit::BlendTinted, {107, 74, 94, 255})},
        {"blend faded",
         SDL_BLENDMODE_BLEND,
         {255, 255, 255, 200},
         tinted(SoftBlit::BlendTinted, {255, 255, 255, 200})},
        {"blend tinted and faded",
         SDL_BLENDMODE_BLEND,
         {107, 0, 254, 1},
         tinted(SoftBlit::BlendTinted, {107, 0, 254, 1})},
    };
    for (const Case& c : cases) {
        // Every alpha untinted; tinted loops have no path that depends on it, so every third will do.
        const int step = c.tint.Plain() ? 1 : 3;
        int differing = 0;
        for (int alpha = 0; alpha < 256 + step && differing == 0; alpha += step)
            differing += Compare(std::min(alpha, 255), c.blend, c.tint, c.loop);
        EXPECT_EQ(differing, 0) << c.name;
    }
}

TEST_F(BlitterParity, BlendedFillsGiveSdlsPixels) {
    // One column per fill colour, over frame pixels that vary down the column.
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
    int differing = 0;
    for (int alpha = 0; alpha < 256 && differing == 0; ++alpha) {
        ResetFrame();
        for (int c = 0; c < kSide; ++c) {
            SDL_SetRenderDrawColor(sdl_, c, 255 - c, (c * 7) & 255, alpha);
            const SDL_Rect column{c, 0, 1, kSide};
            SDL_RenderFillRect(sdl_, &column);
        }
        SDL_RenderFlush(sdl_);
        for (int y = 0; y < kSide; ++y) {
            std::vector<uint32_t> own(kSide, FramePixel(y));
            for (int c = 0; c < kSide; ++c) {
                const BlitTint colour{static_cast<uint8_t>(c), static_cast<uint8_t>(255 - c),
                                      static_cast<uint8_t>((c * 7) & 255), static_cast<uint8_t>(alpha)};
                SoftBlit::BlendFill(own.data() + c, 1, colour);
                if (own[c] != FrameRow(y)[c] && differing++ == 0)
                    ADD_FAILURE() << std::hex << "fill " << c << " alpha " << alpha << " over "
                                  << FramePixel(y) << ": SDL " << FrameRow(y)[c] << ", ours " << own[c];
            }
        }
    }
    EXPECT_EQ(differing, 0);
    // Long runs take the wide loop.
    std::vector<uint32_t> row(37);
    for (size_t i = 0; i < row.size(); ++i) row[i] = FramePixel(static_cast<int>(i * 7));
    std::vector<uint32_t> one = row;
    SoftBlit::BlendFill(row.data(), static_cast<int>(row.size()), {10, 200, 77, 90});
    for (auto& p : one) SoftBlit::BlendFill(&p, 1, {10, 200, 77, 90});
    EXPECT_EQ(row, one);
}

TEST(SoftBlitFill, WritesTheColourToThePixelsAskedAndNoOthers) {
    // Colours of four equal bytes take another way than the rest; lengths around the wide loops' steps.
    for (uint32_t colour : {0xFFF4D8E8u, 0x00000000u, 0xFFFFFFFFu, 0x80808080u, 0x01020304u}) {
        for (int n : {0, 1, 7, 8, 9, 31, 32, 33, 100, 1080}) {
            std::vector<uint32_t> row(static_cast<size_t>(n) + 2, 0x5A5A5A5Bu);
            SoftBlit::Fill(row.data() + 1, n, colour);
            EXPECT_EQ(row.front(), 0x5A5A5A5Bu) << n;
            EXPECT_EQ(row.back(), 0x5A5A5A5Bu) << n;
            EXPECT_EQ(std::count(row.begin() + 1, row.end() - 1, colour), n)
                << std::hex << colour << " " << n;
        }
    }
}

// ---- whole frames, drawn by the engine's blitters and by SDL -----------------------------------------

// A soft disc with a colour gradient: transparent corners, an opaque middle, a partly transparent rim.
Image Disc(int w, int h, Rgba c) {
    Image img = Solid(w, h, c);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const float dx = (x + 0.5f) / w * 2 - 1, dy = (y + 0.5f) / h * 2 - 1;
            const float a = std::clamp((1 - std::sqrt(dx * dx + dy * dy)) * 4, 0.0f, 1.0f);
            uint8_t* p = img.Pixel(x, y);
            p[1] = static_cast<uint8_t>(p[1] + y * 60 / h);
            p[3] = static_cast<uint8_t>(a * 255);
        }
    return img;
}

struct Frames {
    std::vector<Image> images;
    std::vector<RendererStats> stats;
};

// Every kind of drawing the renderer does, over three frames: pictures at their own size, scaled and
// mirrored (scaled by SDL first, then prescaled), tinted and faded, opaque and not, off the edges,
// masked, a part of a texture, fills with fractional and degenerate rectangles, nested clips.
Frames DrawEverything(bool ownBlitters, bool window = false) {
    Engine engine;
    Renderer renderer{RendererOptions{.window = window,
                                      .screenWidth = 200,
                                      .screenHeight = 300,
                                      .windowWidth = 100,
                                      .windowHeight = 150,
                                      .ownBlitters = ownBlitters}};
    std::string error;
    if (!renderer.Open(error)) {
        if (!window) ADD_FAILURE() << error;
        return {};
    }
    engine.AddService(&renderer);
    auto* cam = engine.CreateRoot("Cam")->AddComponent<Camera>();
    cam->orthographicSize = 1.5f;
    cam->backgroundColor = {0.2f, 0.3f, 0.4f, 1};

    auto disc = Sprite::FromWholeImage(Disc(60, 40, {200, 40, 90, 255}));
    auto opaque = Sprite::FromWholeImage(Solid(30, 30, {30, 160, 70, 255}));
    struct Placed {
        std::shared_ptr<Sprite> sprite;
        Vec2 at, scale;
        Color color;
        bool flipX;
        SpriteMaskInteraction mask;
    };
    const Placed placed[] = {
        {disc, {0, 0}, {1, 1}, Color::White(), false, SpriteMaskInteraction::None},
        {disc, {0.3f, 0.8f}, {1.5f, 1.3f}, Color::White(), true, SpriteMaskInteraction::None},
        {disc, {-0.9f, -1.4f}, {1, 1}, {0.4f, 0.9f, 0.6f, 1}, false, SpriteMaskInteraction::None},
        {disc, {0.6f, -0.4f}, {1, 1}, {1, 1, 1, 0.55f}, false, SpriteMaskInteraction::None},
        {opaque, {-0.5f, 0.5f}, {1, 1}, {0.9f, 0.5f, 0.2f, 1}, false, SpriteMaskInteraction::None},
        {opaque, {0.95f, 1.45f}, {2, 1}, Color::White(), false, SpriteMaskInteraction::None},
        {disc,
         {-0.2f, -0.6f},
         {1, 1},
         {1, 0.8f, 0.9f, 0.8f},
         false,
         SpriteMaskInteraction::VisibleInsideMask},
        {disc, {0.2f, -0.9f}, {1, 1}, Color::White(), false, SpriteMaskInteraction::VisibleOutsideMask},
    };
    int order = 0;
    for (const Placed& p : placed) {
        SceneObject* o = engine.CreateRoot(std::string("S").append(std::to_string(order)));
        o->SetPosition({p.at.x, p.at.y, 0});
        o->SetLocalScale({p.scale.x, p.scale.y, 1});
        auto* s = o->AddComponent<SpriteRenderer>();
        s->sprite = p.sprite;
        s->color = p.color;
        s->flipX = p.flipX;
        s->maskInteraction = p.mask;
        s->sortingOrder = order++;
    }
    SceneObject* maskObject = engine.CreateRoot("Mask");
    maskObject->SetPosition({-0.1f, -0.7f, 0});
    maskObject->AddComponent<SpriteMask>()->sprite =
        Sprite::FromWholeImage(Disc(50, 50, {255, 255, 255, 255}));

    auto part = std::make_shared<Sprite>(*disc);
    part->rect = {10, 5, 30, 20};
    renderer.SetUiPass([&] {
        Draw::FillRect({10.7f, 20.2f, 30.5f, 0.4f}, {1, 1, 0, 1});
        Draw::FillRect({-5.5f, -3.2f, 20, 20}, {0, 1, 1, 0.5f});
        Draw::FillRect({185.5f, 290.5f, 50, 50}, {1, 0, 1, 0.999f});
        Draw::FillRect({40, 250, 0, 0}, {1, 1, 1, 1});
        Draw::FillRect({50, 260, -10, -4.5f}, {1, 0.5f, 0, 1});
        Draw::Picture(*part, {120, 200, 30, 20}, {1, 1, 1, 0.7f});
        Draw::Picture(*part, {150, 230, 45, 25});  // a part of a texture, scaled: SDL draws it
        Draw::PushClip({20.4f, 100.6f, 120, 80});
        Draw::FillRect({0, 90, 200, 30}, {0.1f, 0.2f, 0.9f, 0.35f});
        Draw::PushClip({60, 0, 200, 140});
        Draw::Picture(*disc, {30, 120, 60, 40}, {1, 0.5f, 0.5f, 1});
        Draw::PopClip();
        Draw::Picture(*opaque, {-10, 150, 30, 30});
        Draw::PopClip();
    });
    Frames out;
    for (int i = 0; i < 3; ++i) {
        engine.Step(kFrame);
        out.images.push_back(renderer.ReadFrame());
        out.stats.push_back(renderer.stats());
    }
    engine.RemoveService(&renderer);
    return out;
}

// Pictures at their own size, fills and masks are pixel for pixel SDL's; scaled pictures are the
// engine's own bilinear scaling, which may differ from SDL's by a few levels, most at their edges.
void ExpectSameFrames(const Frames& a, const Frames& b) {
    ASSERT_EQ(a.images.size(), b.images.size());
    for (size_t i = 0; i < a.images.size(); ++i) {
        ASSERT_EQ(a.images[i].rgba.size(), b.images[i].rgba.size());
        size_t far = 0, first = 0;
        int largest = 0;
        for (size_t p = 0; p < a.images[i].rgba.size(); p += 4) {
            int worst = 0;
            for (int c = 0; c < 4; ++c)
                worst =
                    std::max(worst, std::abs(int(a.images[i].rgba[p + c]) - int(b.images[i].rgba[p + c])));
            largest = std::max(largest, worst);
            if (worst > kScaledTolerance && far++ == 0) first = p / 4;
        }
        EXPECT_LE(far, 0u) << "frame " << i + 1 << ", first at x " << first % 200 << " y " << first / 200
                           << ", largest difference " << largest;
    }
}

TEST(OwnBlitters, DrawTheFramesSdlDraws) {
    const Frames own = DrawEverything(true);
    const Frames sdl = DrawEverything(false);
    ExpectSameFrames(own, sdl);
    // Once the scaled pictures have their prescaled copies, SDL draws nothing: the scaled part of a
    // texture is scaled for each drawing by the engine.
    EXPECT_EQ(own.stats.back().sdlDraws, 0);
    EXPECT_EQ(sdl.stats.back().sprites, own.stats.back().sprites);
}

// Pictures drawn at a new size every frame, as while the camera glides: never prescaled, so each is
// scaled for the one drawing. Sizes up and down, rects inside the frame, off its edges and far past
// them, inside and across clips, tinted, faded, opaque and not, parts of a texture.
Frames DrawGliding(bool ownBlitters) {
    Engine engine;
    Renderer renderer{RendererOptions{.screenWidth = 200, .screenHeight = 300, .ownBlitters = ownBlitters}};
    std::string error;
    if (!renderer.Open(error)) {
        ADD_FAILURE() << error;
        return {};
    }
    engine.AddService(&renderer);
    auto* cam = engine.CreateRoot("Cam")->AddComponent<Camera>();
    cam->backgroundColor = {0.2f, 0.3f, 0.4f, 1};
    auto disc = Sprite::FromWholeImage(Disc(60, 40, {200, 40, 90, 255}));
    auto opaque = Sprite::FromWholeImage(Solid(30, 30, {30, 160, 70, 255}));
    auto part = std::make_shared<Sprite>(*disc);
    part->rect = {10, 5, 30, 20};
    struct Case {
        const Sprite* sprite;
        Rect at;  // in the first frame; each later frame grows it by `grow` pixels each way
        float grow;
        Color tint;
        Rect clip;  // empty: none
    };
    const Case cases[] = {
        {disc.get(), {10, 10, 70, 45}, 3.3f, Color::White(), {}},
        {disc.get(), {40, 60, 50, 35}, -4.1f, {0.4f, 0.9f, 0.6f, 1}, {}},
        {disc.get(), {-30, 100, 90, 60}, 5.7f, {1, 1, 1, 0.55f}, {}},
        {disc.get(), {-400, -500, 1100, 1300}, 17.3f, Color::White(), {}},
        {opaque.get(), {120, 150, 37, 41}, 2.2f, Color::White(), {}},
        {opaque.get(), {170, 260, 45, 60}, 1.9f, {0.9f, 0.5f, 0.2f, 1}, {}},
        {opaque.get(), {-5, 200, 25, 13}, 0.7f, {1, 1, 1, 0.3f}, {}},
        {part.get(), {100, 20, 45, 25}, 2.9f, Color::White(), {}},
        {part.get(), {150, -10, 70, 40}, 3.1f, {1, 0.8f, 0.9f, 0.8f}, {}},
        {disc.get(), {30, 120, 60, 40}, 2.6f, {1, 0.5f, 0.5f, 1}, {20.4f, 100.6f, 120, 80}},
        {disc.get(), {80, 130, 70, 50}, -2.4f, Color::White(), {20, 100, 120, 80}},
        {opaque.get(), {-10, 150, 30, 30}, 4.4f, Color::White(), {0, 140, 60, 60}},
        {disc.get(), {-20, 220, 80, 60}, 3.8f, Color::White(), {10, 230, 50, 40}},
    };
    int frame = 0;
    renderer.SetUiPass([&] {
        for (const Case& c : cases) {
            const float g = c.grow * frame;
            const Rect at{c.at.x - g * 0.3f, c.at.y - g * 0.6f, c.at.w + g, c.at.h + g * 0.7f};
            if (c.clip.w > 0) Draw::PushClip(c.clip);
            Draw::Picture(*c.sprite, at, c.tint);
            if (c.clip.w > 0) Draw::PopClip();
        }
    });
    Frames out;
    for (; frame < 4; ++frame) {
        engine.Step(kFrame);
        out.images.push_back(renderer.ReadFrame());
        out.stats.push_back(renderer.stats());
    }
    engine.RemoveService(&renderer);
    return out;
}

TEST(OwnBlitters, PicturesScaledToANewSizeEveryFrameGiveSdlsPixels) {
    const Frames own = DrawGliding(true);
    ExpectSameFrames(own, DrawGliding(false));
    // Nothing is left to SDL: pictures crossing a clip, and one drawn at many screens' size, are
    // scaled only where they show.
    ASSERT_FALSE(own.stats.empty());
    EXPECT_EQ(own.stats.back().sdlDraws, 0);
}

// The window draws with SDL into a frame texture; SDL's dummy video driver stands in for a display.
TEST(OwnBlitters, WindowShowsTheSameFrames) {
    const char* previous = std::getenv("SDL_VIDEODRIVER");
    const std::string saved = previous ? previous : "";
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    const Frames windowed = DrawEverything(true, true);
    if (previous)
        ::setenv("SDL_VIDEODRIVER", saved.c_str(), 1);
    else
        ::unsetenv("SDL_VIDEODRIVER");
    if (windowed.images.empty()) GTEST_SKIP() << "no dummy video driver";
    ExpectSameFrames(windowed, DrawEverything(true));
}

}  // namespace
}  // namespace vel::test
