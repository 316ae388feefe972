#include <gtest/gtest.h>

#include "game/promo/CrossPromo.h"
#include "game/services/PrefKeys.h"
#include "game/support/GameTestBed.h"
#include "platform/core/Log.h"
#include "platform/device/AppInfo.h"
#include "platform/device/Device.h"
#include "platform/device/LinkOpener.h"
#include "platform/io/Png.h"
#include "platform/net/HttpClient.h"
#include "platform/net/LocalServer.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiImage.h"

namespace vel::test {
namespace {

using game::CrossPromo;

// The running app's own line gives it category 2; three apps of category 2 around others.
const std::string kList =
    "com.other.one_2\n" + AppInfo::Identifier() + "_2\ncom.other.race_3\ncom.other.two_2\ncom.other.three_2";

std::vector<std::string> Lines(const std::vector<game::PromoFeed::App>& apps) {
    std::vector<std::string> lines;
    for (const auto& app : apps) lines.push_back(app.line);
    return lines;
}

// A picture whose width tells which app it is.
std::string PictureOfWidth(int w) {
    Image img{w, 1, std::vector<uint8_t>(static_cast<size_t>(w) * 4, 200)};
    std::vector<uint8_t> png;
    std::string error;
    Png::Encode(img, png, error);
    return std::string(png.begin(), png.end());
}

class CrossPromoTest : public GameTest {
  protected:
    CrossPromoTest() {
        Log::SetEcho(false);
        engine.AddService(&client);
        engine.AddService(&links);
        CrossPromo::i.Set(nullptr);
        server.Serve("/settings", "2\n");
        Feed(kList);
        Device::SetPlatform(engine.world(), RunningPlatform::Android);
    }
    ~CrossPromoTest() override {
        engine.ClearScene();
        for (auto& root : engine.PersistentRoots()) engine.DestroyImmediate(root.get());
        engine.RemoveService(&client);
        engine.RemoveService(&links);
        Log::SetEcho(true);
    }
    // The list, and one picture per line (app n of the list n+1 pixels wide).
    void Feed(const std::string& list) {
        server.Serve("/list", list);
        size_t start = 0;
        for (int n = 1; start <= list.size() && n < 20; ++n) {
            size_t end = std::min(list.find('\n', start), list.size());
            server.Serve("/games/" + list.substr(start, end - start), PictureOfWidth(n));
            start = end + 1;
        }
    }
    // A scene with the icon (hidden, as the menu gives it until the scene shows it) and its promo.
    CrossPromo* MakePromo(game::Category own = game::Category::Uncategorized,
                          const std::string& name = "Promo") {
        engine.BeginBatch();
        SceneObject* root = engine.CreateRoot(name);
        icon = Add<UiImage>(engine, "Icon", root);
        icon->object()->AddComponent<Button>();
        auto* promo = root->AddComponent<CrossPromo>();
        promo->cpIcon = icon;
        promo->storeSettingLink = server.Url("/settings");
        promo->storeTextLink = server.Url("/list");
        promo->storeImagesFolderLink = server.Url("/games/");
        promo->downloadedImagesParent = Make(engine, "Holders", root);
        promo->selectCategory = own;
        engine.EndBatch();
        return promo;
    }
    // The width of the icon's picture: which app's picture it shows (0: none).
    int Shown() const { return icon->sprite ? static_cast<int>(icon->sprite->rect.w) : 0; }
    int Counter(const std::string& package) { return PlayerPrefs::GetInt(package); }
    // Frames until the feed has come and the first rotation step has run (at most 10), and the frame
    // after it, in which the pictures arrive.
    void FirstStep(CrossPromo* p) {
        for (int n = 0; n < 10 && p->appsText.empty() && FeedErrors().empty(); ++n) Step();
        Step();
    }
    // The errors logged, but for pictures this server lacks.
    static std::vector<std::string> FeedErrors() {
        std::vector<std::string> errors;
        for (const auto& e : Log::Entries())
            if (e.text.find("/games/") == std::string::npos) errors.push_back(e.text);
        return errors;
    }

    LocalServer server;
    HttpClient client{HttpSettings{.connectSeconds = 1, .totalSeconds = 1, .settle = true}, {}};
    RecordingLinkOpener links;
    UiImage* icon = nullptr;
};

TEST_F(CrossPromoTest, ThreeAppsOfTheOwnCategoryRotateEveryPeriodAndStartOver) {
    CrossPromo* p = MakePromo();
    FirstStep(p);
    EXPECT_EQ(p->repeatRate, 2);
    EXPECT_EQ(p->selectCategory, game::Category::Beauty);
    EXPECT_EQ(Lines(p->appsText),
              (std::vector<std::string>{"com.other.one_2", "com.other.two_2", "com.other.three_2"}));
    EXPECT_EQ(p->appPackage, "com.other.one");
    EXPECT_EQ(p->appPlayStoreLink, "https://play.google.com/store/apps/details?id=com.other.one");
    // The holders, one per app, hidden under the parent, with their pictures.
    ASSERT_EQ(p->downloadedSprites.size(), 3u);
    EXPECT_EQ(p->downloadedSprites[2]->object()->name, "Sprite 2");
    EXPECT_FALSE(p->downloadedSprites[2]->object()->activeSelf());
    EXPECT_EQ(p->downloadedSprites[2]->sprite->rect.w, 5);
    EXPECT_EQ(server.Hits("/games/com.other.race_3"), 0);

    // A step every 120 frames of 1/60 s.
    std::vector<std::string> seen{p->appPackage};
    std::vector<int> gaps;
    for (int frames = 1; frames <= 400 && seen.size() < 4; ++frames) {
        Step();
        if (p->appPackage != seen.back()) {
            seen.push_back(p->appPackage);
            gaps.push_back(frames);
            frames = 0;
        }
    }
    EXPECT_EQ(gaps.size(), 3u);
    for (size_t k = 1; k < gaps.size(); ++k) EXPECT_EQ(gaps[k], 120);
    EXPECT_EQ(seen, (std::vector<std::string>{"com.other.one", "com.other.two", "com.other.three",
                                              "com.other.one"}));
    EXPECT_EQ(Shown(), 1);  // app 1's picture back on the icon
    EXPECT_EQ(Counter("com.other.one"), 1);
    EXPECT_EQ(Counter("com.other.two"), 0);  // the new cycle cleared the others
    EXPECT_EQ(Counter(AppInfo::Identifier()), 0);
}

TEST_F(CrossPromoTest, ATapOpensTheShownAppsStorePageAndMovesOnAtOnce) {
    CrossPromo* p = MakePromo();
    FirstStep(p);
    Step(119);
    ASSERT_EQ(p->appPackage, "com.other.two");
    icon->object()->GetComponent<Button>()->Click();
    ASSERT_EQ(links.History().size(), 1u);
    EXPECT_EQ(links.History().back().url, "https://play.google.com/store/apps/details?id=com.other.two");
    EXPECT_EQ(links.History().back().problem, "");
    EXPECT_EQ(Counter("com.other.two"), 1);
    EXPECT_EQ(p->appPackage, "com.other.three");
    EXPECT_EQ(Shown(), 5);
}

TEST_F(CrossPromoTest, AllAppsShownInAnEarlierRunStartANewCycle) {
    for (const char* package : {"com.other.one", "com.other.two", "com.other.three"})
        PlayerPrefs::SetInt(package, 1);
    CrossPromo* p = MakePromo();
    FirstStep(p);
    // The first step passes the end once, clears every counter and shows app 1.
    EXPECT_EQ(p->appPackage, "com.other.one");
    EXPECT_EQ(Counter("com.other.one"), 1);
    EXPECT_EQ(Counter("com.other.two"), 0);
    EXPECT_EQ(Counter("com.other.three"), 0);
    EXPECT_EQ(PlayerPrefs::GetInt(game::PrefKeys::GameToShow), 1);
}

// Counters of apps the server no longer lists go when a list arrives, so feeds of ever-new apps cannot
// grow the store run after run; the game's own keys and the listed apps' counters stay.
TEST_F(CrossPromoTest, CountersOfAppsNoLongerListedAreDropped) {
    for (int n = 0; n < 200; ++n) PlayerPrefs::SetInt("com.gone.app" + std::to_string(n), 1);
    PlayerPrefs::SetInt("com.other.two", 1);
    PlayerPrefs::SetInt(game::PrefKeys::TotalCash, 12345);
    PlayerPrefs::SetString(game::PrefKeys::PlayerName, "Mia");
    CrossPromo* p = MakePromo();
    FirstStep(p);
    std::vector<std::string> counters;
    for (const std::string& key : PlayerPrefs::Keys())
        if (game::PrefKeys::IsAppShowing(key)) counters.push_back(key);
    EXPECT_EQ(counters, (std::vector<std::string>{"com.other.one", "com.other.two"}));
    EXPECT_EQ(Counter("com.other.two"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt(game::PrefKeys::TotalCash), 12345);
    EXPECT_EQ(PlayerPrefs::GetString(game::PrefKeys::PlayerName), "Mia");
}

// The running app's own line names its category by the category field, as every line does: a further
// field is no second category.
TEST_F(CrossPromoTest, TheOwnLinesCategoryIsItsCategoryField) {
    Feed("com.other.one_2\n" + AppInfo::Identifier() + "_2_v3\ncom.other.race_3\ncom.other.two_2_x9");
    CrossPromo* p = MakePromo();
    FirstStep(p);
    EXPECT_EQ(p->selectCategory, game::Category::Beauty);
    EXPECT_EQ(Lines(p->appsText), (std::vector<std::string>{"com.other.one_2", "com.other.two_2_x9"}));
    EXPECT_EQ(p->appsText[1].package, "com.other.two");
    EXPECT_EQ(p->appsText[1].category, 2);
}

TEST_F(CrossPromoTest, CategoryZeroPromotesEveryLineAndOtherPlatformsBuildNoLink) {
    Feed("com.other.one_2\n" + AppInfo::Identifier() + "_0\ncom.other.race_3");
    Device::SetPlatform(engine.world(), RunningPlatform::Other);
    CrossPromo* p = MakePromo(game::Category::Beauty);
    FirstStep(p);
    EXPECT_EQ(p->selectCategory, game::Category::Uncategorized);
    EXPECT_EQ(p->appsText.size(), 3u);  // the running app's own line included
    EXPECT_EQ(p->allAppPackages.size(), 3u);
    EXPECT_EQ(p->appPlayStoreLink, "");
    Step(240);
    EXPECT_EQ(p->appPackage, "com.other.race");
    EXPECT_EQ(p->appPlayStoreLink, "");
    icon->object()->GetComponent<Button>()->Click();  // opens nothing: an empty link is refused
    ASSERT_EQ(links.History().size(), 1u);
    EXPECT_NE(links.History()[0].problem, "");
}

TEST_F(CrossPromoTest, ASecondScenesCopyRemovesItselfAndStartsTheListOver) {
    CrossPromo* p = MakePromo();
    FirstStep(p);
    Step(119);
    ASSERT_EQ(p->appPackage, "com.other.two");
    EXPECT_EQ(PlayerPrefs::GetInt(game::PrefKeys::GameToShow), 2);
    MakePromo(game::Category::Uncategorized, "Promo2");
    EXPECT_EQ(PlayerPrefs::GetInt(game::PrefKeys::GameToShow), 0);
    Step(2);
    EXPECT_EQ(engine.Find("Promo2"), nullptr);
    EXPECT_EQ(CrossPromo::i.get(), p);
    EXPECT_EQ(server.Hits("/settings"), 1);
    // From the first line again, skipping the two shown in this cycle.
    Step(120);
    EXPECT_EQ(p->appPackage, "com.other.three");
}

TEST_F(CrossPromoTest, HidingPausesTheRotationAndShowingBringsTheFirstPictureBack) {
    CrossPromo* p = MakePromo();
    CrossPromo::ShowCrossPromotionIcon();  // before any picture: shown when the first one arrives
    EXPECT_TRUE(p->showOnDownload);
    EXPECT_FALSE(icon->object()->activeSelf() && Shown());
    FirstStep(p);
    EXPECT_TRUE(icon->object()->activeSelf());
    Step(119);
    ASSERT_EQ(p->appPackage, "com.other.two");
    CrossPromo::HideCrossPromotionIcon();
    EXPECT_FALSE(icon->object()->activeSelf());
    Step(240);
    EXPECT_EQ(p->appPackage, "com.other.two");  // paused
    CrossPromo::ShowCrossPromotionIcon();
    EXPECT_TRUE(icon->object()->activeSelf());
    EXPECT_EQ(Shown(), 1);  // the first app's picture, the shown app's link
    EXPECT_EQ(p->appPlayStoreLink, "https://play.google.com/store/apps/details?id=com.other.two");
    Step(120);
    EXPECT_EQ(p->appPackage, "com.other.three");
    EXPECT_EQ(Shown(), 5);
}

// Bad feeds: each is logged once, bounded, and leaves the icon as the scene shows it (or rotates what
// is usable).
TEST_F(CrossPromoTest, BadFeedsAreRefusedOrCutToWhatIsUsable) {
    std::string many;
    const std::string digits = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
    for (int n = 0; n < 9000;
         ++n)  // packages of three letters and a dot, so that the list stays within 64 KiB
        many +=
            std::string(n ? "\n" : "") + digits[n / 3844] + '.' + digits[n / 62 % 62] + digits[n % 62] + "_0";
    struct Row {
        std::string name, settings, list;
        size_t apps;      // apps taken (0: no rotation)
        std::string log;  // part of the one error line
    };
    const std::vector<Row> rows = {
        {"words", "soon", kList, 0, "not a whole number"},
        {"zero", "0", kList, 0, "at least 1"},
        {"negative", "-3", kList, 0, "not a whole number"},
        {"duplicates", "2", "a.b_0\nc.d_0\na.b_0", 2, "listed already"},
        {"carriage return", "2", "a.b_0\r\nc.d_0", 1, "only letters"},
        {"empty line", "2", "a.b_0\n\nc.d_0", 2, "an empty line"},
        {"hostile package", "2", "a/../b_0\nhttps://x_0\nc.d_0\ne f_0", 1, "only letters"},
        {"no category", "2", "a.b\nc.d_x\ne.f_1", 1, "no category"},
        {"nine thousand", "2", many, 300, "more than 300 apps"},
        // A counter named like a key of the game's own would be zeroed at the end of every cycle.
        {"a key of the game's", "2", "TotalCash_0\nMainGameDressesButtons3Locked_0\nc.d_0", 1, "has a dot"},
        {"huge line", "2", std::string(1 << 20, 'a') + "_0", 0, "larger than 65536"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        server.Serve("/settings", row.settings);
        server.Serve("/list", row.list);
        Log::Clear();
        CrossPromo* p = MakePromo();
        FirstStep(p);
        EXPECT_EQ(p->appsText.size(), row.apps);
        EXPECT_FALSE(icon->object()->activeSelf() && icon->sprite);
        const std::vector<std::string> errors = FeedErrors();
        ASSERT_EQ(errors.size(), 1u) << (errors.empty() ? "" : errors[0] + "\n" + errors.back());
        EXPECT_NE(errors[0].find(row.log), std::string::npos) << errors[0];
        for (const game::PromoFeed::App& app : p->appsText)
            EXPECT_EQ(app.line.find_first_of("\r/: "), std::string::npos);
        engine.DestroyImmediate(p->object());
        CrossPromo::i.Set(nullptr);
    }
}

TEST_F(CrossPromoTest, AFailedRequestStopsTheFeedForTheRun) {
    server.On("/settings", [](LocalServer::Conn& c) { c.Answer(500, "down"); });
    CrossPromo* p = MakePromo();
    Step(200);
    EXPECT_EQ(p->repeatRate, 0);
    EXPECT_TRUE(p->appsText.empty());
    EXPECT_EQ(server.Hits("/settings"), 1);  // no retry
    EXPECT_EQ(server.Hits("/list"), 0);
}

}  // namespace
}  // namespace vel::test
