/*
 * Checks how the AssetStore answers bad requests: a missing or undecodable picture still yields a
 * placeholder sprite and an error, both repeated from the cache, while a path leaving the content
 * folder yields null.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/content/AssetStore.h"
#include "platform/headless/FrontEnd.h"
#include "platform/render/Draw.h"

namespace vel {
namespace {

namespace fs = std::filesystem;

TEST(AssetStore, BrokenPicturesAreReportedOnceAndDrawAsPlaceholders) {
    FrontEnd::RegisterLoaders();
    fs::path root = fs::temp_directory_path() / ("velmora-assets-" + std::to_string(::getpid()));
    fs::create_directories(root / "sprites");
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // store reads it.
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
    // Unlike sprites, this request has no placeholder to fall back on.
    EXPECT_EQ(store.Get<TextAsset>("../outside.txt", error), nullptr);
    EXPECT_NE(error.find("not a path inside the content folder"), std::string::npos);
    fs::remove_all(root);
}

}  // namespace
}  // namespace vel
