/*
 * Checks how the asset store treats pictures that cannot be loaded and pictures that nobody uses
 * any more. Each test writes its own folder under the system's temporary directory, named with the
 * process id so that parallel runs do not collide, registers the loaders, and then asks a store
 * for assets by path. Results are judged by pointer identity, the placeholder flag and the error
 * text.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/content/AssetStore.h"
#include "platform/headless/FrontEnd.h"
#include "platform/io/Png.h"
#include "platform/render/Draw.h"

namespace vel {
namespace {

namespace fs = std::filesystem;

TEST(AssetStore, BrokenPicturesAreReportedOnceAndDrawAsPlaceholders) {
    FrontEnd::RegisterLoaders();
    fs::path root = fs::temp_directory_path() / ("velmora-assets-" + std::to_string(::getpid()));
    fs::create_directories(root / "sprites");
    std::ofstream(root / "sprites/garbage.png") << "not a picture at all";
    AssetStore store(root);
    for (const char* name : {"sprites/missing.png", "sprites/garbage.png"}) {
        std::string error;
        auto sprite = store.Get<Sprite>(name, error);
        ASSERT_NE(sprite, nullptr) << name;
        EXPECT_TRUE(sprite->placeholder) << name;
        EXPECT_NE(error.find(name), std::string::npos) << error;
        std::string again;
        EXPECT_EQ(store.Get<Sprite>(name, again), sprite);  // cached: one load, one report
        EXPECT_EQ(again, error);
    }
    std::string error;
    // Text has no placeholder to fall back on, so a refused path gives null, unlike the sprites
    // above.
    EXPECT_EQ(store.Get<TextAsset>("../outside.txt", error), nullptr);
    EXPECT_NE(error.find("not a path inside the content folder"), std::string::npos);
    fs::remove_all(root);
}

TEST(AssetStore, PicturesNothingHoldsAreLetGoOfWithTheirBudgetAndLoadAgain) {
    FrontEnd::RegisterLoaders();
    fs::path root = fs::temp_directory_path() / ("velmora-assets-release-" + std::to_string(::getpid()));
    fs::create_directories(root / "sprites");
    Image img;
    img.width = 512;
    img.height = 512;
    // Alpha is 200 as well, so the pixel comparison at the end would also notice colours
    // multiplied by alpha, which would turn 200 into about 157.
    img.rgba.assign(size_t{512} * 512 * 4, 200);
    std::string error;
    for (const char* name : {"a", "b"})
        ASSERT_TRUE(Png::EncodeFile(img, root / "sprites" / (std::string(name) + ".png"), error)) << error;
    std::ofstream(root / "sprites/garbage.png") << "not a picture at all";
    AssetStore store(root);
    const size_t picture = size_t{512} * 512 * 4;
    auto held = store.Get<Sprite>("sprites/a.png", error);
    // Only a weak reference is kept, so the store is left as the sole owner of b and may release
    // it.
    std::weak_ptr<Sprite> dropped = store.Get<Sprite>("sprites/b.png", error);
    ASSERT_NE(held, nullptr);
    ASSERT_TRUE(store.Get<Sprite>("sprites/garbage.png", error)->placeholder);
    // The two pictures take their share: what is left is less than all but one of them.
    std::string full;
    EXPECT_FALSE(store.Charge(AssetStore::kPictureBudget - picture, full));

    EXPECT_EQ(store.ReleaseUnusedPictures(), 1u);  // b; a is held, the broken one stays reported
    EXPECT_TRUE(dropped.expired());
    // With a still loaded, this charge leaves room for exactly one more picture, 1,048,576 bytes,
    // which the reload of b needs. The budget must be at least two pictures, or the unsigned
    // subtraction would wrap.
    EXPECT_TRUE(store.Charge(AssetStore::kPictureBudget - 2 * picture, error)) << error;
    EXPECT_EQ(store.Get<Sprite>("sprites/a.png", error), held);
    auto again = store.Get<Sprite>("sprites/b.png", error);
    ASSERT_NE(again, nullptr);
    EXPECT_FALSE(again->placeholder);
    EXPECT_EQ(again->Pixels()->rgba, img.rgba);
    fs::remove_all(root);
}

}  // namespace
}  // namespace vel
