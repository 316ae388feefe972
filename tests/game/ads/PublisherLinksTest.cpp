/*
 * Checks which privacy and more-games pages the ad manager opens for a chosen account, using an
 * opener that records each link. The fixture loads a scene whose manager holds two tables of ten
 * numbered addresses, so an address read back from the record tells both the table and the entry
 * it came from. The tests then change the account, the platform or the tables and look at the
 * record, the log or the messages of the content check.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/ads/AdsInappManager.h"
#include "game/support/GameTestBed.h"
#include "platform/core/Log.h"
#include "platform/device/Device.h"
#include "platform/device/LinkOpener.h"

namespace vel::test {
namespace {

using game::AdsInappManager;
using Stores = AdsInappManager::Stores;

class PublisherLinksTest : public GameTest {
  protected:
    void SetUp() override {
        engine.AddService(&links);
        AddScene("MainMenu", [this] {
            ads = Add<AdsInappManager>(engine, "AdsInappManager", nullptr);
            for (int n = 0; n < 10; ++n) {
                ads->privacyPolicyLinks.push_back("https://example.com/privacy/" + std::to_string(n));
                ads->moreGamesLinks.push_back("https://example.com/more/" + std::to_string(n));
            }
        });
        LoadScene("MainMenu");
    }
    // The opener is a member of this class and is destroyed before the base fixture, so it has to
    // leave the engine here.
    ~PublisherLinksTest() override { engine.RemoveService(&links); }

    // An empty record gives an empty string, so a call that opened nothing fails the comparison
    // instead of reading the back of an empty list.
    std::string LastLink() const { return links.History().empty() ? "" : links.History().back().url; }

    RecordingLinkOpener links;
    AdsInappManager* ads = nullptr;
};

TEST_F(PublisherLinksTest, TheChosenAccountPicksBothPagesOnEveryPlatform) {
    for (RunningPlatform platform :
         {RunningPlatform::Android, RunningPlatform::IPhone, RunningPlatform::Other}) {
        Device::SetPlatform(engine.world(), platform);
        // The first, an inner and the last entry of the tables. Consecutive expected addresses
        // differ, so a call that opens nothing leaves the previous one on record and fails.
        for (int n : {0, 7, 9}) {
            ads->selectStore = static_cast<Stores>(n);
            ads->PrivacyPolicy();
            EXPECT_EQ(LastLink(), "https://example.com/privacy/" + std::to_string(n));
            ads->MoreGames();
            EXPECT_EQ(LastLink(), "https://example.com/more/" + std::to_string(n));
        }
    }
}

TEST_F(PublisherLinksTest, AnAccountTheTablesLackOpensNothingAndIsLogged) {
    Log::Clear();
    ads->selectStore = static_cast<Stores>(12);
    ads->PrivacyPolicy();
    ads->MoreGames();
    // Refused links are recorded too: two entries show that both calls reached the opener.
    ASSERT_EQ(links.History().size(), 2u);
    for (const auto& e : links.History()) EXPECT_EQ(e.problem, "an empty link");
    EXPECT_TRUE(Log::Contains("link refused (an empty link)"));
}

TEST_F(PublisherLinksTest, TheContentCheckWantsTenOpenableLinksATable) {
    ads->privacyPolicyLinks.pop_back();
    ads->moreGamesLinks[3] = "http://example.com/more";
    // Collects the messages instead of stopping at the first, and copies each into a string
    // because the view need not outlive the call.
    struct Collect : ContentCheck {
        std::vector<std::string> messages;
        void Fail(std::string_view m) override { messages.emplace_back(m); }
    } check;
    AdsInappManager::CheckLinks(*ads, check);
    // Comparing the whole list also fixes the order, privacy table first, and fails on any extra
    // message.
    EXPECT_EQ(
        check.messages,
        (std::vector<std::string>{
            "privacyPolicyLinks has 9 links; it needs one for each of the 10 accounts",
            "moreGamesLinks[3] can't be opened: a link of a kind the game does not open (only https and the "
            "stores' app links)"}));
}

}  // namespace
}  // namespace vel::test
