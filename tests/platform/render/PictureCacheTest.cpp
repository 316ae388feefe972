#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "RenderFixture.h"
#include "platform/io/FileBytes.h"
#include "platform/render/AssetLoaders.h"
#include "platform/render/PictureCache.h"
#include "platform/render/SvgRaster.h"
#include "platform/render/Texture.h"

namespace vel::test {
namespace {

namespace fs = std::filesystem;

const char* kDisc =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="30"><circle cx="20" cy="15" r="12" fill="#E070A0"/></svg>)";
const char* kBar =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="50" height="10"><rect width="50" height="10" fill="#70A0E0"/></svg>)";

std::vector<uint8_t> Bytes(const char* text) {
    return std::vector<uint8_t>(text, text + std::strlen(text));
}

// Made as the loader would make it: at the size the checks give.
Image Rasterised(const char* text) {
    const auto doc = Bytes(text);
    int w = 0, h = 0, scale = 1;
    Image img;
    std::string error;
    EXPECT_TRUE(SvgRaster::Check(doc, w, h, scale, error) && SvgRaster::Draw(doc, w, h, img, error)) << error;
    return img;
}

class PictureCacheTest : public ::testing::Test {
  protected:
    void SetUp() override {
        fs::create_directories(content.path() / "sprites/a");
        Write("sprites/disc.svg", kDisc);
        Write("sprites/a/disc_copy.svg", kDisc);  // the same document twice: one picture
        Write("sprites/bar.svg", kBar);
        Write("sprites/broken.svg", "<svg width=\"oops\">");
        saved = PictureCache::Folder();
        PictureCache::Folder() = baked.path();
        AssetLoaders::Register();
    }
    void TearDown() override { PictureCache::Folder() = saved; }
    void Write(const std::string& name, const std::string& bytes) {
        std::ofstream(content.path() / name, std::ios::binary) << bytes;
    }
    PictureCache::Baked Bake() {
        PictureCache::Baked result;
        std::string error;
        EXPECT_TRUE(PictureCache::Bake(content.path(), baked.path(), result, error)) << error;
        return result;
    }
    static uint64_t KeyOf(const char* text) {
        const auto doc = Bytes(text);
        int w = 0, h = 0, scale = 1;
        std::string error;
        EXPECT_TRUE(SvgRaster::Check(doc, w, h, scale, error));
        return PictureCache::Key(doc, w, h);
    }
    ScratchFolder content{"bake-content"}, baked{"baked"};
    fs::path saved;
};

// The build's pictures are the rasteriser's very pixels; a changed document gets a picture of its
// own and the old one goes; documents that cannot be made are listed, not fatal.
TEST_F(PictureCacheTest, BakedPicturesAreTheRasterisersAndFollowTheirDocuments) {
    PictureCache::Baked first = Bake();
    EXPECT_EQ(first.made, 2);
    EXPECT_EQ(first.kept, 1);
    EXPECT_EQ(first.failed, (std::vector<std::string>{"sprites/broken.svg"}));

    const Image expected = Rasterised(kDisc);
    Image read;
    ASSERT_TRUE(PictureCache::Read(KeyOf(kDisc), expected.width, expected.height, read));
    EXPECT_EQ(read.rgba, expected.rgba);
    EXPECT_FALSE(PictureCache::Read(KeyOf(kDisc), expected.width + 1, expected.height, read));
    // Its first levels too, as the loader would halve it.
    const Image half = HalfSize(HalfSize(expected));
    ASSERT_TRUE(PictureCache::Read(PictureCache::Key(Bytes(kDisc), half.width, half.height), half.width,
                                   half.height, read));
    EXPECT_EQ(read.rgba, half.rgba);

    PictureCache::Baked again = Bake();
    EXPECT_EQ(again.made, 0);
    EXPECT_EQ(again.kept, 3);

    const char* kWiderBar =
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="60" height="10"><rect width="60" height="10" fill="#70A0E0"/></svg>)";
    Write("sprites/bar.svg", kWiderBar);
    PictureCache::Baked changed = Bake();
    EXPECT_EQ(changed.made, 1);
    EXPECT_EQ(changed.removed, 4);  // the old picture and its three levels
    EXPECT_FALSE(PictureCache::Has(KeyOf(kBar)));
    EXPECT_TRUE(PictureCache::Has(KeyOf(kWiderBar)));
}

// A damaged or foreign file is not used: the loader rasterises the document instead, and the picture
// is the same.
TEST_F(PictureCacheTest, DamagedPicturesAreRasterisedInstead) {
    Bake();
    const uint64_t key = KeyOf(kDisc);
    char name[32];
    std::snprintf(name, sizeof name, "%016llx.pic", static_cast<unsigned long long>(key));
    const fs::path file = baked.path() / name;
    std::vector<uint8_t> good;
    std::string error;
    ASSERT_TRUE(FileBytes::Read(file, good, error, 1 << 20)) << error;
    const Image expected = Rasterised(kDisc);
    for (const char* damage : {"truncated", "a packed byte changed", "another key"}) {
        std::vector<uint8_t> bytes = good;
        if (damage[0] == 't') bytes.resize(bytes.size() / 2);
        if (damage[0] == 'a' && damage[1] == ' ') bytes[bytes.size() - 3] ^= 0x5a;
        if (damage[0] == 'a' && damage[1] == 'n') bytes[16] ^= 1;
        ASSERT_TRUE(FileBytes::WriteAtomic(file, bytes.data(), bytes.size(), error));
        Image read;
        EXPECT_FALSE(PictureCache::Read(key, expected.width, expected.height, read)) << damage;
        auto sprite = AssetLoaders::LoadPicture(content.path() / "sprites/disc.svg", "disc", error);
        ASSERT_TRUE(sprite && sprite->texture) << damage;
        EXPECT_EQ(sprite->texture->image().rgba, expected.rgba) << damage;
        // The next build makes it again.
        EXPECT_EQ(Bake().made, 1) << damage;
        EXPECT_TRUE(PictureCache::Read(key, expected.width, expected.height, read)) << damage;
    }
}

// Halving weighs each pixel by its alpha: a transparent neighbour lends no colour.
TEST(HalfSize, AveragesByAlphaAndRoundsOddSidesUp) {
    Image img = Solid(3, 1, {0, 255, 0, 0});
    uint8_t* red = img.Pixel(0, 0);
    red[0] = 255, red[1] = 0, red[3] = 255;
    const Image half = HalfSize(img);
    ASSERT_EQ(half.width, 2);
    ASSERT_EQ(half.height, 1);
    EXPECT_EQ(At(half, 0, 0), (Rgba{255, 0, 0, 128}));
    EXPECT_EQ(At(half, 1, 0).a, 0);
}

}  // namespace
}  // namespace vel::test

// The web build reads the pictures a desktop build made, so a document's key is the same number on
// every platform and standard library: a fixed value, not whatever the library's string hash gives.
namespace vel {

TEST(PictureCacheKeyTest, KeyIsTheSameEverywhere) {
    const std::string text = "<svg xmlns='http://www.w3.org/2000/svg' width='4' height='4'/>";
    const std::vector<uint8_t> doc(text.begin(), text.end());
    const uint64_t key = PictureCache::Key(doc, 4, 4);
    EXPECT_EQ(key, PictureCache::Key(doc, 4, 4));
    EXPECT_NE(key, PictureCache::Key(doc, 4, 5));
    const SDL_version* v = IMG_Linked_Version();
    if (v->major == 2 && v->minor == 6 && v->patch == 3) {
        EXPECT_EQ(key, 2559733800727297736ULL);
    }
}

}  // namespace vel
