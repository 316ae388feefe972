// Screenshots and the gallery played headless: capture, delete, capture again and save; the numbers
// sharing picks; the gallery's listing, preview, single delete with its rebuild, and delete-all.

#include <gtest/gtest.h>

#include <cstdlib>

#include "E2eFixture.h"
#include "platform/io/Png.h"

namespace vel {
namespace {

class CaptureE2e : public E2e {
  protected:
    CaptureE2e() {
        pictures = work / "pictures";
        ::setenv("XDG_PICTURES_DIR", pictures.c_str(), 1);
    }
    ~CaptureE2e() override { ::unsetenv("XDG_PICTURES_DIR"); }

    // A small opaque picture in the data folder, of a colour of its own.
    void PutPng(const std::string& name, uint8_t shade) {
        Image img;
        img.width = 90;
        img.height = 160;
        img.rgba.assign(static_cast<size_t>(img.width) * img.height * 4, 255);
        for (size_t i = 0; i < img.rgba.size(); i += 4) img.rgba[i] = shade;
        fs::create_directories(work / "data");
        std::string error;
        ASSERT_TRUE(Png::EncodeFile(img, work / "data" / name, error)) << error;
    }
    static std::string Shot(int n) { return "Dressup Game Screenshot " + std::to_string(n) + ".png"; }
    static std::vector<std::string> PngNames(const json& files) {
        std::vector<std::string> names;
        for (const auto& f : files["files"]) {
            const std::string n = f["name"];
            if (n.ends_with(".png")) names.push_back(n);
        }
        return names;
    }
    static std::string SharedName(const json& shares, size_t i) {
        return shares["shares"][i]["files"][0]["name"];
    }

    fs::path pictures;
};

// The share of pixels inside a rectangle where two pictures differ by more than a little.
double DifferingShare(const Image& a, const Image& b, int x0, int y0, int x1, int y1) {
    int differ = 0, all = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x, ++all) {
            const uint8_t *p = a.Pixel(x, y), *q = b.Pixel(x, y);
            differ += std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]) > 30;
        }
    }
    return static_cast<double>(differ) / all;
}

TEST_F(CaptureE2e, CaptureDeleteCaptureAgainAndSave) {
    Play("capture_save.script", "GameTutorial");
    ASSERT_EQ(printed.size(), 5u);
    EXPECT_EQ(SharedName(printed[4], 0), Shot(1));  // the second photo of the same result
    EXPECT_EQ(PngNames(printed[0]), std::vector<std::string>{Shot(0)});
    EXPECT_TRUE(PngNames(printed[1]).empty());                           // deleted; the counter stays 0
    EXPECT_EQ(PngNames(printed[2]), std::vector<std::string>{Shot(0)});  // the number is used again
    EXPECT_EQ(printed[3]["ScreenshotIndex"], 1);
    // Headless, the gallery's copy stays in the run's data folder, whatever the user's pictures folder.
    EXPECT_TRUE(fs::is_regular_file(work / "data" / "Pictures" / "Velmora" / "My Art.png"));
    EXPECT_FALSE(fs::exists(pictures));
    EXPECT_TRUE(fs::is_regular_file(work / "data" / Shot(0)));  // the saved picture stays for the gallery

    // The capturing notice was on screen, and is not in the picture: the notice's card differs.
    Image notice, picture;
    std::string error;
    ASSERT_TRUE(Png::DecodeFile(work / "shots" / "notice.png", notice, error)) << error;
    ASSERT_TRUE(Png::DecodeFile(work / "data" / Shot(0), picture, error)) << error;
    ASSERT_EQ(notice.width, picture.width);
    EXPECT_GT(DifferingShare(notice, picture, 200, 1410, 880, 1630), 0.5);
    // Nor is the banner shown over the game (its "AD" block at the screen's lower left).
    EXPECT_GT(DifferingShare(notice, picture, 70, 1780, 290, 1910), 0.5);
}

// Before a capture, Share shares the newest screenshot kept, whatever else the folder holds: counting
// the folder's pictures would pick an older look, or a file that is not there, once numbers have gaps.
TEST_F(CaptureE2e, SharingBeforeACaptureSharesTheNewestScreenshot) {
    for (int n = 0; n < 4; ++n) PutPng(Shot(n), static_cast<uint8_t>(40 * n));
    Play("share_numbers.script", "MainGame");
    ASSERT_EQ(printed.size(), 1u);
    EXPECT_EQ(SharedName(printed[0], 0), Shot(3));
    const json& share = printed[0]["shares"][0];
    EXPECT_EQ(share["subject"], "Fashion Game By Brindlewood");
    EXPECT_EQ(share["text"], "Playing this amazing fashion game. Try it now!");
    EXPECT_TRUE(share["url"].get<std::string>().ends_with("details?id=com.brindlewood.velmora"));
    EXPECT_TRUE(share["files"][0]["exists"]);

    // Picture 0 deleted in the gallery, and another PNG beside them: still number 3.
    Play("gallery_delete_first.script", "MainMenu");
    PutPng("holiday.png", 200);
    Play("share_numbers.script", "MainGame");
    EXPECT_EQ(SharedName(printed[0], 0), Shot(3));
}

TEST_F(CaptureE2e, ACaptureNeverOverwritesAKeptScreenshotAndShareSharesIt) {
    for (int n : {0, 2, 4}) PutPng(Shot(n), static_cast<uint8_t>(40 * n));
    const auto before = fs::last_write_time(work / "data" / Shot(4));
    Play("capture_gaps.script", "GameTutorial");
    ASSERT_EQ(printed.size(), 2u);
    EXPECT_EQ(SharedName(printed[0], 0), Shot(5));
    EXPECT_TRUE(printed[0]["shares"][0]["files"][0]["exists"]);
    EXPECT_EQ(PngNames(printed[1]), (std::vector<std::string>{Shot(0), Shot(2), Shot(4), Shot(5)}));
    EXPECT_EQ(fs::last_write_time(work / "data" / Shot(4)), before);  // the kept look is untouched
}

// A folder of 75 looks: a page of 30 at a time, the newest first, so that opening the gallery costs
// what a page costs however many pictures there are.
TEST_F(CaptureE2e, TheGalleryShowsAPageAtATimeNewestFirst) {
    for (int n = 0; n < 75; ++n) PutPng(Shot(n), static_cast<uint8_t>(3 * n));
    Play("gallery_pages.script", "MainMenu");
    ASSERT_EQ(printed.size(), 4u);
    auto page = [&](const json& p) {
        std::string names = p["fileNames"];
        return std::make_pair(names.substr(0, names.find(" | ")), static_cast<int>(p["thumbnails"]));
    };
    EXPECT_EQ(page(printed[0]), std::make_pair(Shot(45), 30));  // 45 to 74
    EXPECT_EQ(printed[0]["picturesInFolder"], 75);
    EXPECT_EQ(page(printed[1]), std::make_pair(Shot(15), 30));
    EXPECT_EQ(page(printed[2]), std::make_pair(Shot(0), 15));  // the oldest page holds the rest
    EXPECT_EQ(printed[2]["page"], 2);
    EXPECT_EQ(page(printed[3]), std::make_pair(Shot(15), 30));
}

TEST_F(CaptureE2e, TheGalleryListsEveryPngPreviewsTwoDeletesItAndRebuildsHalfASecondLater) {
    PutPng(Shot(0), 10);
    PutPng(Shot(1), 90);
    PutPng("holiday.png", 160);
    fs::create_directories(work / "data");
    std::ofstream(work / "data" / "notes.png") << "not a picture";
    Play("gallery_delete_one.script", "MainMenu");
    ASSERT_EQ(printed.size(), 6u);
    EXPECT_EQ(printed[1]["fileName"], "holiday.png");  // the third thumbnail, tapped
    printed.erase(printed.begin() + 1);
    const json& listed = printed[0];
    // Listed by name; the broken file is listed with the unreadable picture.
    EXPECT_EQ(listed["fileNames"], Shot(0) + " | " + Shot(1) + " | holiday.png | notes.png");
    EXPECT_EQ(listed["thumbnails"], 4);
    EXPECT_EQ(listed["unreadable"], 1);
    // Picture 2 (holiday.png) previewed and deleted: the list is cleared at once...
    EXPECT_EQ(printed[1]["imageToDelete"], 2);
    EXPECT_EQ(printed[1]["thumbnails"], 0);
    EXPECT_EQ(PngNames(printed[2]), (std::vector<std::string>{Shot(0), Shot(1), "notes.png"}));
    // ...stays empty for half a second, then comes back without it.
    EXPECT_EQ(printed[3]["thumbnails"], 0);
    EXPECT_EQ(printed[4]["thumbnails"], 3);
    EXPECT_EQ(printed[4]["fileNames"], Shot(0) + " | " + Shot(1) + " | notes.png");
}

TEST_F(CaptureE2e, DeletingAsksFirstAndRemovesNothingUntilConfirmed) {
    for (int n : {0, 1, 2}) PutPng(Shot(n), static_cast<uint8_t>(50 * n));
    Play("gallery_ask_first.script", "MainMenu");
    ASSERT_EQ(printed.size(), 5u);
    EXPECT_EQ(SharedName(printed[4], 0), Shot(1));  // the preview shares the picture it shows
    const std::vector<std::string> all = {Shot(0), Shot(1), Shot(2)};
    EXPECT_EQ(PngNames(printed[0]), all);  // delete-all answered with the back button
    EXPECT_EQ(PngNames(printed[1]), all);  // the preview's delete answered "Keep"
    EXPECT_EQ(PngNames(printed[2]), (std::vector<std::string>{Shot(0), Shot(2)}));
    EXPECT_TRUE(PngNames(printed[3]).empty());
}

TEST_F(CaptureE2e, DeleteAllRemovesFiveFilesAndThumbnailsWithOnePopup) {
    for (int n : {0, 1, 2, 10, 11}) PutPng(Shot(n), static_cast<uint8_t>(20 * n));
    Play("gallery_delete_all.script", "MainMenu");
    ASSERT_EQ(printed.size(), 4u);
    EXPECT_EQ(printed[0]["thumbnails"], 5);
    // Oldest first: the numbers in the names are compared by value.
    EXPECT_EQ(printed[0]["fileNames"],
              Shot(0) + " | " + Shot(1) + " | " + Shot(2) + " | " + Shot(10) + " | " + Shot(11));
    EXPECT_EQ(printed[1]["thumbnails"], 0);
    EXPECT_TRUE(PngNames(printed[2]).empty());
    int popups = 0;
    for (const auto& e : printed[3]["events"]) popups += e["clip"] == "sounds/pop.wav";
    EXPECT_EQ(popups, 1);
}

}  // namespace
}  // namespace vel
