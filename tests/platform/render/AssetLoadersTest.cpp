/*
 * Loads pictures and fonts from files and checks what comes back: size, pixels, placeholder flag,
 * error text and log entries. A picture that can't be loaded still yields a sprite, marked as a
 * placeholder, so the tests check the flag as well as the pointer. Some tests call AssetLoaders
 * directly; those about caching, the shared byte budget and background drawing go through an
 * AssetStore, for which SetUp calls AssetLoaders::Register. The SVG size parser is tested on
 * strings alone.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/content/AssetStore.h"
#include "platform/core/Log.h"
#include "platform/io/Png.h"
#include "platform/io/SvgSize.h"
#include "platform/io/TestPictures.h"
#include "platform/render/AssetLoaders.h"
#include "platform/render/Texture.h"

namespace vel::test {
namespace {

namespace fs = std::filesystem;

// Starts each test with an empty log and a folder named after the process. Tests in one process
// reuse that name, so TearDown must delete the folder or files would carry over into the next
// test.
class AssetLoadersTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::Clear();
        dir = fs::temp_directory_path() / ("velmora-loaders-" + std::to_string(::getpid()));
        fs::create_directories(dir / "sprites");
        AssetLoaders::Register();
    }
    void TearDown() override { fs::remove_all(dir); }
    void Write(const std::string& name, const std::string& bytes) {
        std::ofstream(dir / name, std::ios::binary) << bytes;
    }
    fs::path dir;
};

TEST_F(AssetLoadersTest, PicturesLoadAtTheirOwnSize) {
    Image img;
    img.width = 3;
    img.height = 2;
    img.rgba.assign(3 * 2 * 4, 200);
    std::string error;
    ASSERT_TRUE(Png::EncodeFile(img, dir / "sprites/a.png", error)) << error;
    Write("sprites/b.svg",
          "<?xml version=\"1.0\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"40px\" height=\"30\" "
          "viewBox=\"0 0 4 3\"><rect x=\"0\" y=\"0\" width=\"4\" height=\"3\" fill=\"#ff0000\"/></svg>");
    AssetStore store(dir);
    auto png = store.Get<Sprite>("sprites/a.png", error);
    ASSERT_TRUE(png) << error;
    EXPECT_TRUE(error.empty());
    EXPECT_EQ(png->rect, (Rect{0, 0, 3, 2}));
    EXPECT_FALSE(png->placeholder);
    EXPECT_EQ(png->name, "sprites/a.png");
    // 100 pixels make one world unit here: 3 / 100 = 0.03 and 2 / 100 = 0.02.
    EXPECT_EQ(png->WorldSize(), (Vec2{0.03f, 0.02f}));
    // A small SVG is drawn at twice its document size, with twice the pixels per unit: sharper when
    // enlarged, the same size in the world.
    auto svg = store.Get<Sprite>("sprites/b.svg", error);
    ASSERT_TRUE(svg) << error;
    EXPECT_EQ(svg->rect, (Rect{0, 0, 80, 60}));
    EXPECT_EQ(svg->WorldSize(), (Vec2{0.4f, 0.3f}));
    const uint8_t* centre = svg->Pixels()->Pixel(40, 30);
    EXPECT_EQ(centre[0], 255);
    EXPECT_EQ(centre[1], 0);
    EXPECT_EQ(centre[3], 255);
    // A large one (a backdrop) stays at its own size.
    Write("sprites/big.svg",
          "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"1200\" height=\"600\"><rect width=\"1200\" "
          "height=\"600\" fill=\"#00ff00\"/></svg>");
    auto big = store.Get<Sprite>("sprites/big.svg", error);
    ASSERT_TRUE(big) << error;
    EXPECT_EQ(big->rect, (Rect{0, 0, 1200, 600}));
    EXPECT_EQ(big->WorldSize(), (Vec2{12, 6}));
}

TEST_F(AssetLoadersTest, GameContentPicturesDecode) {
    if (!fs::is_directory(fs::path(VELMORA_CONTENT_DIR) / "sprites")) GTEST_SKIP() << "no content sprites";
    AssetStore store(VELMORA_CONTENT_DIR);
    int count = 0;
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(VELMORA_CONTENT_DIR) / "sprites")) {
        if (entry.path().extension() != ".svg" && entry.path().extension() != ".png") continue;
        std::string error;
        // Names are made relative to the content folder, because the store resolves them against
        // its root.
        const std::string name = fs::relative(entry.path(), VELMORA_CONTENT_DIR).string();
        auto s = store.Get<Sprite>(name, error);
        ASSERT_TRUE(s) << name;
        EXPECT_FALSE(s->placeholder) << name << ": " << error;
        ++count;
    }
    EXPECT_GT(count, 0);
}

TEST_F(AssetLoadersTest, BrokenPicturesBecomePlaceholdersWithTheReason) {
    Write("sprites/corrupt.png", "\x89PNG\r\n\x1a\nnot really");
    Write("sprites/huge.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"20000\" height=\"10\"/>");
    Write("sprites/sizeless.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\"><rect/></svg>");
    Write("sprites/pic.gif", "GIF89a");
    Write("sprites/vast.png", PngHeaderOnly(8192, 8192));
    Write("sprites/e10.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"1e10\" height=\"10\"/>");
    Write("sprites/inf.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"inf\" height=\"inf\"/>");
    // 2000 rectangles and the root make the 2001 elements in the expected message, and 1000x1000
    // is doubled to 2000x2000 before the cost is judged.
    Write("sprites/costly.svg", Rects(2000, 1000, 1000));
    // The padding alone is as long as the limit, so the document in front of it pushes the file
    // over.
    Write("sprites/long.svg", Rects(1, 10, 10) + std::string(AssetLoaders::kMaxSvgBytes, ' '));
    // A gradient of one stop, plainly, and as the rasteriser reads a stop after a self-closed gradient.
    const std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"40\" height=\"30\"><defs>";
    const std::string fill = "</defs><rect width=\"38\" height=\"28\" fill=\"url(#g)\"/></svg>";
    Write("sprites/onestop.svg", svg + "<linearGradient id=\"g\"><stop offset=\"0\" stop-color=\"#fcd\"/>" +
                                     "</linearGradient>" + fill);
    Write("sprites/strayed.svg",
          svg + "<radialGradient id=\"g\"/><stop offset=\"1\" stop-color=\"#cdf\"/>" + fill);
    fs::create_directory(dir / "sprites/folder.png");
    struct Case {
        const char* name;
        const char* reason;
    } cases[] = {
        {"sprites/corrupt.png", "damaged PNG"},
        {"sprites/huge.svg", "too large"},
        {"sprites/sizeless.svg", "no width"},
        {"sprites/pic.gif", "unsupported picture type"},
        {"sprites/vast.png", "PNG picture too large (8192x8192"},
        {"sprites/e10.svg", "no width, height or viewBox"},
        {"sprites/inf.svg", "no width, height or viewBox"},
        {"sprites/costly.svg", "too costly to draw (2001 elements at 2000x2000"},
        {"sprites/long.svg", "SVG document too large"},
        {"sprites/folder.png", "not a regular file"},
        {"sprites/onestop.svg", "a gradient with a single stop"},
        {"sprites/strayed.svg", "a gradient with a single stop"},
    };
    for (const auto& c : cases) {
        std::string error;
        auto s = AssetLoaders::LoadPicture(dir / c.name, c.name, error);
        ASSERT_TRUE(s) << c.name;
        EXPECT_TRUE(s->placeholder) << c.name;
        // rfind from position 0 matches at the start or nowhere, so this asks that the error
        // begins with the picture's name.
        EXPECT_EQ(error.rfind(c.name, 0), 0u) << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        EXPECT_TRUE(Log::Contains(c.name)) << c.name;
    }
    // Through the store, a broken picture is loaded (and logged) once.
    AssetStore store(dir);
    // The loop above logged this picture too; clearing leaves the count below to the two store
    // requests.
    Log::Clear();
    std::string error;
    store.Get<Sprite>("sprites/corrupt.png", error);
    store.Get<Sprite>("sprites/corrupt.png", error);
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(Log::Entries().size(), 1u);
}

TEST_F(AssetLoadersTest, PicturesShareOneBudget) {
    Write("sprites/dot.svg", Rects(1, 10, 10));
    AssetStore store(dir);
    std::string error;
    // Leaves 100 bytes of the budget, less than the 1600 the picture needs. The refused picture
    // must charge nothing, so the total stays where this call put it.
    ASSERT_TRUE(store.Charge(AssetStore::kPictureBudget - 100, error));
    auto s = store.Get<Sprite>("sprites/dot.svg", error);  // 20x20 RGBA: 1600 bytes
    ASSERT_TRUE(s);
    EXPECT_TRUE(s->placeholder);
    EXPECT_NE(error.find("pictures would take more than"), std::string::npos) << error;
    EXPECT_EQ(store.Charged(), AssetStore::kPictureBudget - 100);
}

// SVG pictures are sized at load and drawn when first needed: by whoever reads them first, or ahead
// on the store's workers. Either way they are the pixels drawing at load gives.
TEST_F(AssetLoadersTest, SvgPicturesAreDrawnWhenFirstNeeded) {
    Write("sprites/a.svg", Rects(3, 30, 20));
    Write("sprites/b.svg", Rects(5, 24, 24));
    // Reference pixels: both pictures are drawn at load and their images copied out of a store
    // that is gone before the second one is made.
    AssetLoaders::rasteriseAtLoad = true;
    Image eager[2];
    {
        AssetStore store(dir);
        std::string error;
        eager[0] = store.Get<Sprite>("sprites/a.svg", error)->texture->image();
        eager[1] = store.Get<Sprite>("sprites/b.svg", error)->texture->image();
    }
    // The switch is shared by the whole process, so it has to be off again before the deferred
    // loads below and for the tests that follow.
    AssetLoaders::rasteriseAtLoad = false;
    AssetStore store(dir);
    std::string error;
    auto a = store.Get<Sprite>("sprites/a.svg", error);
    auto b = store.Get<Sprite>("sprites/b.svg", error);
    ASSERT_TRUE(a && b) << error;
    EXPECT_FALSE(a->Prepared());
    EXPECT_FALSE(store.AllPrepared());
    EXPECT_EQ(a->rect, (Rect{0, 0, 60, 40}));         // its size without drawing it
    EXPECT_TRUE(a->Pixels()->rgba == eager[0].rgba);  // drawn on the spot
    EXPECT_TRUE(a->Prepared());
    store.PrepareInBackground();
    // `a` was drawn by its first reader, so `b` is what remains for the workers. The wait is
    // bounded at 2000 naps of 1 ms, so a worker that doesn't finish fails the check below instead
    // of hanging the test.
    for (int i = 0; i < 2000 && !store.AllPrepared(); ++i) ::usleep(1000);
    EXPECT_TRUE(b->Prepared());
    EXPECT_TRUE(b->Pixels()->rgba == eager[1].rgba);
}

// The maker runs when the pixels are first needed, and here it fails. The caller still gets an
// image of the declared 12x9, and the maker's error goes to the log behind the picture's name.
TEST_F(AssetLoadersTest, ADeferredPictureThatCannotBeMadeIsACheckerOfItsSize) {
    auto s = Sprite::Deferred(
        12, 9,
        [](Image&, std::string& error) {
            error = "the rasteriser refused it";
            return false;
        },
        "sprites/x.svg");
    EXPECT_EQ(s->Pixels()->width, 12);
    EXPECT_EQ(s->Pixels()->height, 9);
    EXPECT_EQ(s->Pixels()->Pixel(0, 0)[1], 0);  // magenta
    EXPECT_TRUE(Log::Contains("sprites/x.svg: the rasteriser refused it"));
}

// Width and height win over the viewBox. When one is missing it follows from the viewBox's
// proportions: width 600 with 300x150 gives 600 * 150 / 300 = 300. Percentages count as missing,
// so 30x15 comes from the viewBox. Units are turned into pixels at 96 per inch, so 1in and 72pt
// are both 96. The last case holds two traps: `<svgx>` inside a comment must not be taken for the
// root, nor `stroke-width` for `width`.
TEST(SvgSizeTest, DocumentSizes) {
    struct Case {
        const char* doc;
        float w, h;
    } cases[] = {
        {"<svg width=\"140px\" height=\"42px\" viewBox=\"-70 -315 140 42\">", 140, 42},
        {"<svg\nwidth='10' height='20'>", 10, 20},
        {"<svg viewBox=\"0,0,300,150\">", 300, 150},
        {"<svg width=\"600\" viewBox=\"0 0 300 150\">", 600, 300},
        {"<svg width=\"100%\" height=\"100%\" viewBox=\"0 0 30 15\">", 30, 15},
        {"<svg width=\"1in\" height=\"72pt\">", 96, 96},
        {"<?xml version='1.0'?><!-- <svgx> --><svg stroke-width=\"3\" width=\"5\" height=\"6\">", 5, 6},
    };
    for (const auto& c : cases) {
        float w = 0, h = 0;
        std::string error;
        ASSERT_TRUE(SvgSize::Parse(c.doc, w, h, error)) << c.doc << ": " << error;
        EXPECT_FLOAT_EQ(w, c.w) << c.doc;
        EXPECT_FLOAT_EQ(h, c.h) << c.doc;
    }
    float w, h;
    std::string error;
    EXPECT_FALSE(SvgSize::Parse("<html></html>", w, h, error));
    // A root tag that isn't closed is an error, even though its width could be read.
    EXPECT_FALSE(SvgSize::Parse("<svg width=\"10\"", w, h, error));
}

// Needs DejaVu Sans installed at this path; without it the test fails rather than skips. The font
// records the path it was loaded from, not the name passed beside it.
TEST_F(AssetLoadersTest, Fonts) {
    std::string error;
    auto font = AssetLoaders::LoadFont("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                                       "fonts/DejaVuSans.ttf", error);
    ASSERT_TRUE(font) << error;
    EXPECT_EQ(font->file, "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    Write("notafont.ttf", "hello");
    EXPECT_FALSE(AssetLoaders::LoadFont(dir / "notafont.ttf", "notafont.ttf", error));
    EXPECT_NE(error.find("not a TrueType"), std::string::npos);
}

}  // namespace
}  // namespace vel::test
