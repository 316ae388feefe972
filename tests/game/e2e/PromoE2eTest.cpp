// The cross-promotion icon played from the menu against a feed server on the loopback address.

#include <gtest/gtest.h>

#include "E2eFixture.h"
#include "platform/device/AppInfo.h"
#include "platform/io/Png.h"
#include "platform/net/LocalServer.h"

namespace vel {
namespace {

// What the icon's component reports.
json Promo(const json& object) {
    for (const auto& d : object["detail"])
        if (d["type"] == "CrossPromo") return d["state"];
    return json();
}

class PromoE2e : public E2e {
  protected:
    PromoE2e() {
        promoServer = server.Url("/feed/");
        server.Serve("/feed/settings.txt", "2");
        Feed("one.app_2\n" + AppInfo::Identifier() + "_2\nrace.app_3\ntwo.app_2\nthree.app_2");
    }
    // The list, and one picture per line.
    void Feed(const std::string& list) {
        server.Serve("/feed/list.txt", list);
        size_t start = 0;
        for (int n = 0; start <= list.size(); ++n) {
            const size_t end = std::min(list.find('\n', start), list.size());
            Image img{64, 64, std::vector<uint8_t>(64 * 64 * 4, 255)};
            for (size_t i = 0; i < img.rgba.size(); i += 4) img.rgba[i + 1] = static_cast<uint8_t>(60 * n);
            std::vector<uint8_t> png;
            std::string error;
            Png::Encode(img, png, error);
            server.Serve("/feed/games/" + list.substr(start, end - start),
                         std::string(png.begin(), png.end()));
            start = end + 1;
        }
    }
    test::LocalServer server;
};

TEST_F(PromoE2e, ThreeAppsOfTheGamesCategoryRotateOnePeriodApart) {
    platform = RunningPlatform::Android;
    Play("promo_cycle.script", "MainMenu");
    ASSERT_EQ(printed.size(), 5u);
    std::vector<std::string> shown;
    for (int k = 0; k < 4; ++k) shown.push_back(Promo(printed[k])["appPackage"]);
    EXPECT_EQ(shown, (std::vector<std::string>{"one.app", "two.app", "three.app", "one.app"}));
    const json first = Promo(printed[0]);
    EXPECT_EQ(first["repeatRate"], 2);
    EXPECT_EQ(first["selectCategory"], 2);
    EXPECT_EQ(first["apps"], 3);
    EXPECT_EQ(first["stopShowing"], false);
    EXPECT_EQ(first["appPlayStoreLink"], "https://play.google.com/store/apps/details?id=one.app");
    EXPECT_EQ(server.Hits("/feed/games/race.app_3"), 0);
    EXPECT_EQ(printed[4]["two.app"], 0);  // cleared by the new cycle
}

TEST_F(PromoE2e, ATapOpensTheStorePageAndASecondScenesCopyStartsTheListOver) {
    platform = RunningPlatform::Android;
    Play("promo_tap.script", "MainMenu");
    ASSERT_EQ(printed.size(), 5u);
    EXPECT_EQ(Promo(printed[0])["appPackage"], "two.app");
    EXPECT_EQ(Promo(printed[1])["appPackage"], "three.app");  // at once, not a period later
    const json& links = printed[2]["links"];
    ASSERT_EQ(links.size(), 1u);
    EXPECT_EQ(links[0]["url"], "https://play.google.com/store/apps/details?id=two.app");
    EXPECT_TRUE(links[0]["opened"]);
    EXPECT_EQ(printed[3]["GameToShow"], 0);
    EXPECT_EQ(printed[3]["two.app"], 1);
    // Back in the menu the feed's run goes on: the list from its first line, skipping the apps shown.
    EXPECT_EQ(Promo(printed[4])["repeatRate"], 2);
    EXPECT_EQ(server.Hits("/feed/settings.txt"), 1);
}

// Over the menu's modal panels the icon, whose canvas is above the menu's, would stay bright and
// tappable: it goes while one is up.
TEST_F(PromoE2e, TheIconGoesWhileAModalPanelIsUp) {
    Play("promo_modal.script", "MainMenu");
}

TEST_F(PromoE2e, AppsAllShownInAnEarlierRunStartTheCycleAgain) {
    Play("promo_first.script", "MainMenu");
    ASSERT_EQ(printed.size(), 3u);
    for (const char* app : {"one.app", "two.app", "three.app"}) EXPECT_EQ(printed[2][app], 1) << app;
    Play("promo_first.script", "MainMenu");
    EXPECT_EQ(Promo(printed[0])["appPackage"], "one.app");
    EXPECT_EQ(printed[1]["one.app"], 1);
    EXPECT_EQ(printed[1]["two.app"], 0);
    EXPECT_EQ(printed[1]["three.app"], 0);
}

TEST_F(PromoE2e, CategoryZeroPromotesEveryLineAndOtherPlatformsBuildNoLink) {
    Feed("one.app_2\n" + AppInfo::Identifier() + "_0\nrace.app_3");
    Play("promo_first.script", "MainMenu");
    const json first = Promo(printed[0]);
    EXPECT_EQ(first["selectCategory"], 0);
    EXPECT_EQ(first["apps"], 3);  // its own line too
    EXPECT_EQ(first["appPlayStoreLink"], "");
    EXPECT_EQ(printed[2][AppInfo::Identifier()], 1);
}

}  // namespace
}  // namespace vel
