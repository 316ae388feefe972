// Headless frames of a scene shaped like the dress-up screen, each drawn whole, and the cost of
// stamping mask pieces.
//   BM_DressUpFrame       the whole screen: backdrop, 60 world pictures (four masked), and the
//                         interface over them (40 elements, 10 of them text labels)
//   BM_DressUpWorldFrame  the same world without the interface
//   BM_HeavyFrame         sixty large pictures, a stress case beyond the real screen
//   BM_Scale              the scaler alone, a row at a time as the renderer asks: pictures shrunk,
//                         enlarged and near their own size
//   BM_Blit               the blitters alone over one row: copies, blends and tinted ones

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/BlitSource.h"
#include "platform/render/Camera.h"
#include "platform/render/LinearScale.h"
#include "platform/render/Renderer.h"
#include "platform/render/SoftBlit.h"
#include "platform/render/SpriteMask.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiInstall.h"

namespace {

using namespace vel;

// A filled ellipse with a soft edge over a transparent ground, like an item drawn on a character.
Image Blob(int w, int h, uint8_t r, uint8_t g, uint8_t b) {
    Image img;
    img.width = w;
    img.height = h;
    img.rgba.resize(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const float dx = (x + 0.5f) / w * 2 - 1, dy = (y + 0.5f) / h * 2 - 1;
            const float d = std::sqrt(dx * dx + dy * dy);
            const float a = std::clamp((1 - d) * 20, 0.0f, 1.0f);
            uint8_t* p = img.Pixel(x, y);
            p[0] = r;
            p[1] = static_cast<uint8_t>(g + (y * 64 / h));
            p[2] = b;
            p[3] = static_cast<uint8_t>(a * 255);
        }
    }
    return img;
}

Image Backdrop(int w, int h) {
    Image img;
    img.width = w;
    img.height = h;
    img.rgba.resize(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            uint8_t* p = img.Pixel(x, y);
            p[0] = static_cast<uint8_t>(200 + x % 40);
            p[1] = static_cast<uint8_t>(150 + y % 60);
            p[2] = 220;
            p[3] = 255;
        }
    }
    return img;
}

struct CharacterPicture {
    const char* name;
    int w, h;
    float x, y;  // world position of the centre, units of 100 pixels at zoom 1
    int order;
    bool masked;
};

// The dress-up screen at its own sizes: the player's character with every category worn, the stage
// around her, and sparkles. 61 world pictures with the backdrop, four of them masked make-up.
const CharacterPicture kCharacter[] = {
    {"Body", 500, 1500, 0, -1.0f, 1, false},
    {"Dress", 480, 800, 0, -1.8f, 4, false},
    {"Hair", 420, 520, 0, 4.2f, 6, false},
    {"ShoeL", 160, 100, -0.7f, -7.6f, 3, false},
    {"ShoeR", 160, 100, 0.7f, -7.6f, 3, false},
    {"Bag", 220, 240, 2.2f, -2.0f, 7, false},
    {"Necklace", 180, 100, 0, 1.9f, 5, false},
    {"Headband", 260, 90, 0, 5.6f, 7, false},
    {"BraceletL", 80, 50, -2.3f, -1.2f, 7, false},
    {"BraceletR", 80, 50, 2.3f, -1.2f, 7, false},
    {"EyeL", 70, 40, -0.45f, 3.9f, 2, false},
    {"EyeR", 70, 40, 0.45f, 3.9f, 2, false},
    {"BrowL", 80, 24, -0.45f, 4.3f, 3, true},
    {"BrowR", 80, 24, 0.45f, 4.3f, 3, true},
    {"LashL", 80, 30, -0.45f, 4.05f, 3, false},
    {"LashR", 80, 30, 0.45f, 4.05f, 3, false},
    {"Lips", 90, 45, 0, 3.2f, 3, true},
    {"BlushL", 90, 60, -0.7f, 3.5f, 2, false},
    {"BlushR", 90, 60, 0.7f, 3.5f, 2, false},
    {"EarringL", 40, 70, -1.1f, 3.5f, 2, false},
    {"EarringR", 40, 70, 1.1f, 3.5f, 2, true},
    {"CurtainL", 250, 1900, -4.15f, 0, 0, false},
    {"CurtainR", 250, 1900, 4.15f, 0, 0, false},
    {"Podium", 900, 300, 0, -8.2f, 0, false},
    {"Spotlight", 600, 700, 0, 5.5f, 0, false},
};

struct DressUpScene {
    Engine engine;
    Renderer renderer;
    Camera* camera = nullptr;

    DressUpScene(float zoom, bool heavy, bool ui) {
        Log::SetEcho(false);
        std::string error;
        if (!renderer.Open(error)) throw std::runtime_error(error);
        engine.AddService(&renderer);
        InstallUiPass(renderer);
        SceneObject* cam = engine.CreateRoot("Main Camera");
        cam->tag = "MainCamera";
        camera = cam->AddComponent<Camera>();
        camera->orthographicSize = 9.6f / zoom;  // zoom 1: one picture pixel per screen pixel

        auto backdrop = engine.CreateRoot("Backdrop")->AddComponent<SpriteRenderer>();
        backdrop->sprite = Sprite::FromWholeImage(Backdrop(1080, 1920));
        backdrop->sortingOrder = -10;

        SceneObject* character = engine.CreateRoot("Character");
        auto add = [&](const std::string& name, int w, int h, float x, float y, int order, bool masked,
                       int i) {
            SceneObject* o = engine.CreateObject(name, character);
            o->SetPosition({x, y, 0});
            auto* s = o->AddComponent<SpriteRenderer>();
            s->sprite = Sprite::FromWholeImage(
                Blob(w, h, static_cast<uint8_t>(i * 40), static_cast<uint8_t>(100 + i), 180));
            s->sortingOrder = order;
            // The make-up items show through the brush strokes.
            if (masked) s->maskInteraction = SpriteMaskInteraction::VisibleInsideMask;
        };
        int i = 0;
        if (heavy) {
            // Every picture item-sized and large: about three and a half screens of blended pixels.
            const int sizes[][2] = {{420, 1300}, {380, 700}, {300, 360}, {160, 120}, {200, 220},
                                    {90, 90},    {260, 140}, {120, 300}, {340, 420}, {70, 70}};
            for (; i < 60; ++i) {
                const auto* sz = sizes[i % 10];
                add("Item" + std::to_string(i), sz[0], sz[1],
                    static_cast<float>((i * 37) % 600 - 300) / 100.0f,
                    static_cast<float>((i * 53) % 1200 - 600) / 100.0f, i % 7, i % 15 == 0, i);
            }
        } else {
            for (const CharacterPicture& p : kCharacter)
                add(p.name, p.w, p.h, p.x, p.y, p.order, p.masked, i++);
            // Sparkles over the stage.
            for (int k = 0; i < 60; ++i, ++k) {
                const int side = 50 + (k * 29) % 150;
                add("Sparkle" + std::to_string(k), side, side,
                    static_cast<float>((k * 137) % 1000 - 500) / 100.0f,
                    static_cast<float>((k * 211) % 1800 - 900) / 100.0f, 8, false, i);
            }
        }
        if (ui) BuildInterface();
        SceneObject* face = engine.CreateRoot("FaceMask");
        face->SetPosition({0, 3.6f, 0});
        face->AddComponent<SpriteMask>()->sprite = Sprite::FromWholeImage(Blob(300, 360, 255, 255, 255));
        engine.Step(1.0 / 60);  // first uploads
        engine.Step(1.0 / 60);  // prescaled copies
    }
    ~DressUpScene() { engine.RemoveService(&renderer); }

    int uiElements = 0;
    int uiLabels = 0;

  private:
    SceneObject* Ui(const std::string& name, SceneObject* parent, Vec2 pos, Vec2 size) {
        SceneObject* o = engine.CreateObject(name, parent);
        auto* rt = o->AddComponent<RectTransform>();
        rt->anchoredPosition = pos;
        rt->sizeDelta = size;
        ++uiElements;
        return o;
    }
    UiImage* Picture(const std::string& name, SceneObject* parent, Vec2 pos, Vec2 size,
                     const std::shared_ptr<Sprite>& sprite) {
        auto* image = Ui(name, parent, pos, size)->AddComponent<UiImage>();
        image->sprite = sprite;
        return image;
    }
    void Label(SceneObject* parent, Vec2 pos, const std::string& text) {
        auto* t = Ui("Label", parent, pos, {240, 50})->AddComponent<Text>();
        t->text = text;
        t->alignment = TextAnchor::MiddleCenter;
        t->fontSize = 34;
        t->color = {0.42f, 0.29f, 0.37f, 1};
        ++uiLabels;
    }

    // The dress-up interface as the game lays it out: the two contestants' cards at the top, the
    // coin counter, back and make-up buttons, the column of category buttons over a translucent tray,
    // and the row of backdrop buttons at the bottom.
    void BuildInterface() {
        SceneObject* canvas = engine.CreateRoot("Canvas");
        canvas->AddComponent<Canvas>();
        canvas->AddComponent<RectTransform>();
        auto card = Sprite::FromWholeImage(Blob(240, 240, 255, 170, 230));
        auto ring = Sprite::FromWholeImage(Blob(256, 256, 250, 200, 120));
        auto icon = Sprite::FromWholeImage(Blob(180, 180, 120, 90, 200));
        auto round = Sprite::FromWholeImage(Blob(140, 140, 255, 255, 255));
        auto thumb = Sprite::FromWholeImage(Backdrop(600, 1100));
        for (int side = 0; side < 2; ++side) {
            const float x = side == 0 ? -374.0f : 374.0f;
            SceneObject* c =
                Picture("Card" + std::to_string(side), canvas, {x, 820}, {300, 250}, card)->object();
            Picture("Avatar", c, {0, 20}, {160, 160}, ring);
            Label(c, {0, -90}, side == 0 ? "Player" : "Rival");
        }
        SceneObject* coins = Picture("Coins", canvas, {0, 700}, {220, 90}, card)->object();
        Picture("CoinIcon", coins, {-70, 0}, {70, 70}, ring);
        Label(coins, {30, 0}, "1250");
        Picture("Back", canvas, {-454, 568}, {140, 140}, round);
        Picture("MakeUp", canvas, {444, 568}, {140, 140}, icon);
        // A translucent tray behind the category buttons: a blended fill over the world.
        auto* tray = Ui("Tray", canvas, {-390, -80}, {270, 1180})->AddComponent<UiImage>();
        tray->color = {1, 1, 1, 0.35f};
        const char* categories[] = {"Dresses", "Hair", "Shoes", "Bags", "Eyes", "Headbands"};
        for (int i = 0; i < 6; ++i) {
            SceneObject* b = Picture(std::string("Category") + categories[i], tray->object(),
                                     {0, 450.0f - 162 * i}, {250, 150}, card)
                                 ->object();
            Picture("Icon", b, {0, 20}, {100, 100}, icon);
            Label(b, {0, -50}, categories[i]);
        }
        SceneObject* shop = Picture("Shop", canvas, {0, -865}, {250, 120}, card)->object();
        Label(shop, {0, 0}, "Shop");
        for (int i = 0; i < 4; ++i) {
            const float x = (i < 2 ? -459.0f : 309.0f) + 146.0f * (i % 2);
            SceneObject* b =
                Picture("Backdrop" + std::to_string(i), canvas, {x, -865}, {130, 130}, round)->object();
            Picture("Thumb", b, {0, 0}, {52, 94}, thumb);
        }
    }
};

void DressUpFrame(benchmark::State& state, bool heavy, bool ui) {
    DressUpScene scene(static_cast<float>(state.range(0)) / 100.0f, heavy, ui);
    // Drawn whole every time: what the blitters cost (a frame like the one before draws nothing).
    for (auto _ : state) {
        scene.renderer.ForgetFrame();
        scene.engine.Step(1.0 / 60);
    }
    state.counters["sprites"] = scene.renderer.stats().sprites;
    state.counters["ui"] = scene.uiElements;
    state.counters["labels"] = scene.uiLabels;
}
void BM_DressUpFrame(benchmark::State& state) {
    DressUpFrame(state, false, true);
}
void BM_DressUpWorldFrame(benchmark::State& state) {
    DressUpFrame(state, false, false);
}
// Sixty large pictures: a stress case well beyond the real screen.
void BM_HeavyFrame(benchmark::State& state) {
    DressUpFrame(state, true, false);
}
// Zoom in percent: 100 draws pictures at their own size; 120 scales every picture (the make-up
// camera's framing).
BENCHMARK(BM_DressUpFrame)
    ->Arg(100)
    ->Arg(120)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly();
BENCHMARK(BM_DressUpWorldFrame)
    ->Arg(100)
    ->Arg(120)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly();
BENCHMARK(BM_HeavyFrame)
    ->Arg(100)
    ->Arg(120)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly();

// A frame that stamps one more brush piece while N are already in the mask: should not grow with N.
void BM_MaskPieceFrame(benchmark::State& state) {
    Engine engine;
    Renderer renderer;
    std::string error;
    renderer.Open(error);
    engine.AddService(&renderer);
    auto* cam = engine.CreateRoot("Main Camera")->AddComponent<Camera>();
    cam->orthographicSize = 9.6f;
    auto* lips = engine.CreateRoot("Lipstick")->AddComponent<SpriteRenderer>();
    lips->sprite = Sprite::FromWholeImage(Blob(400, 200, 200, 30, 60));
    lips->maskInteraction = SpriteMaskInteraction::VisibleInsideMask;
    auto* brush = engine.CreateRoot("Brush")->AddComponent<SpriteMask>();
    auto piece = Sprite::FromWholeImage(Blob(40, 40, 255, 255, 255));
    const long n = state.range(0);
    for (long i = 0; i < n; ++i)
        brush->StampPiece(piece, {std::sin(i * 0.1f) * 1.8f, std::cos(i * 0.07f) * 0.8f});
    engine.Step(1.0 / 60);
    long i = n;
    for (auto _ : state) {
        brush->StampPiece(piece, {std::sin(i * 0.1f) * 1.8f, std::cos(i * 0.07f) * 0.8f});
        ++i;
        engine.Step(1.0 / 60);
    }
    state.counters["stamps/frame"] = renderer.stats().maskStamps;
}
BENCHMARK(BM_MaskPieceFrame)->Arg(10)->Arg(5000)->Unit(benchmark::kMicrosecond);

// The same with every piece a scene object of its own, as the make-up canvas makes them.
void BM_MaskPieceObjectFrame(benchmark::State& state) {
    Engine engine;
    Renderer renderer;
    std::string error;
    renderer.Open(error);
    engine.AddService(&renderer);
    auto* cam = engine.CreateRoot("Main Camera")->AddComponent<Camera>();
    cam->orthographicSize = 9.6f;
    auto* lips = engine.CreateRoot("Lipstick")->AddComponent<SpriteRenderer>();
    lips->sprite = Sprite::FromWholeImage(Blob(400, 200, 200, 30, 60));
    lips->maskInteraction = SpriteMaskInteraction::VisibleInsideMask;
    SceneObject* layer = engine.CreateRoot("LipstickParent");
    auto piece = Sprite::FromWholeImage(Blob(40, 40, 255, 255, 255));
    long i = 0;
    auto add = [&] {
        SceneObject* p = engine.CreateObject("Piece", layer);
        p->SetPosition({std::sin(i * 0.1f) * 1.8f, std::cos(i * 0.07f) * 0.8f, 0});
        p->AddComponent<SpriteMask>()->sprite = piece;
        ++i;
    };
    for (long k = 0; k < state.range(0); ++k) add();
    engine.Step(1.0 / 60);
    for (auto _ : state) {
        add();
        engine.Step(1.0 / 60);
    }
}
BENCHMARK(BM_MaskPieceObjectFrame)->Arg(10)->Arg(5000)->Unit(benchmark::kMicrosecond);

// ---- the pixel loops alone ------------------------------------------------------------------------

struct ScaleCase {
    const char* name;
    int srcW, srcH;
    bool soft;  // a soft-edged picture with transparent margins (else an opaque backdrop)
    int drawW, drawH;
    PixelRect part;  // within the drawn size
};
// The splash's logo just above half size, the backdrop in a glide (2.5 times, the screen's part), a
// character's body a little enlarged, and a picture a little shrunk.
const ScaleCase kScaleCases[] = {
    {"logo_0.53", 1600, 760, true, 850, 404, {0, 0, 850, 404}},
    {"backdrop_2.5", 700, 1000, false, 1750, 2500, {300, 250, 1380, 2170}},
    {"body_1.2", 500, 1500, true, 600, 1800, {0, 0, 600, 1800}},
    {"item_0.9", 480, 800, true, 432, 720, {0, 0, 432, 720}},
};

void BM_Scale(benchmark::State& state) {
    const ScaleCase& c = kScaleCases[state.range(0)];
    const BlitSource pic(c.soft ? Blob(c.srcW, c.srcH, 200, 80, 150) : Backdrop(c.srcW, c.srcH));
    const LinearScale::Source src{pic.Row(0), pic.width(), pic.width(), pic.height(), &pic};
    LinearScale scale;
    std::vector<uint32_t> row(static_cast<size_t>(c.part.Width()));
    for (auto _ : state) {
        scale.Begin(src, c.drawW, c.drawH, c.part, false, false);
        for (int i = 0; i < c.part.Height(); ++i) {
            int first = 0, last = 0;
            scale.Row(i, row.data(), first, last);
        }
        benchmark::DoNotOptimize(row.data());
    }
    state.SetLabel(c.name);
    state.counters["px/s"] = benchmark::Counter(static_cast<double>(c.part.Width()) * c.part.Height(),
                                                benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_Scale)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

// One row of 1080 pixels, a picture's soft edge's mix of alphas (a third transparent, a third opaque,
// a third between, in runs of 16) over an opaque frame.
void BM_Blit(benchmark::State& state) {
    constexpr int kWidth = 1080;
    std::vector<uint32_t> src(kWidth), dst(kWidth);
    for (int x = 0; x < kWidth; ++x) {
        const int kind = (x / 16) % 3;
        const uint32_t a = kind == 0 ? 0 : kind == 1 ? 255 : 40 + (x * 7) % 200;
        src[x] = a << 24 | uint32_t(x * 3 & 255) << 16 | uint32_t(x & 255) << 8 | 0x40;
    }
    const BlitTint tint{200, 180, 255, 230};
    const long which = state.range(0);
    for (auto _ : state) {
        std::fill(dst.begin(), dst.end(), 0xFF8090A0u);
        if (which == 0) SoftBlit::Blend(dst.data(), src.data(), kWidth);
        if (which == 1) SoftBlit::BlendTinted(dst.data(), src.data(), kWidth, tint);
        if (which == 2) SoftBlit::CopyTinted(dst.data(), src.data(), kWidth, tint);
        if (which == 3) SoftBlit::BlendFill(dst.data(), kWidth, tint);
        if (which == 4) SoftBlit::Fill(dst.data() + 1, kWidth - 1, 0xFFF4D8E8u);
        // A picture's soft edges: runs of one to seven pixels, one after another along the row.
        for (int x = 0, k = 0; which >= 5 && x + 7 <= kWidth; x += 1 + k % 7, ++k) {
            if (which == 5) SoftBlit::Blend(dst.data() + x, src.data() + x, 1 + k % 7);
            if (which == 6) SoftBlit::BlendTinted(dst.data() + x, src.data() + x, 1 + k % 7, tint);
        }
        benchmark::DoNotOptimize(dst.data());
    }
    const char* names[] = {"blend",
                           "blend_tinted",
                           "copy_tinted",
                           "blend_fill",
                           "fill",
                           "blend_short_runs",
                           "blend_tinted_short_runs"};
    state.SetLabel(names[which]);
    state.counters["px/s"] = benchmark::Counter(kWidth, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_Blit)->DenseRange(0, 6)->Unit(benchmark::kNanosecond);

}  // namespace

BENCHMARK_MAIN();
