// The menu's profile, balance, logo lights and buttons.

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <utility>

#include "MenuRig.h"
#include "game/dressup/RESETScroll.h"
#include "game/services/ManagePopups.h"
#include "game/services/PrefKeys.h"
#include "game/shell/MenuScript.h"
#include "game/ui/StoreMangr.h"
#include "platform/core/Asset.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

namespace vel::test {
namespace {

using game::MenuScript;
namespace Keys = game::PrefKeys;

using ProfileTest = MenuTest;

// The scripted draw 1 picks the second name, "Belisse". It is a suggestion in the input field;
// nothing is stored under PlayerName until the player saves.
TEST_F(ProfileTest, ANewPlayerGetsTheLoginPanelASuggestedNameAndAvatarZero) {
    Random::Script({1});
    LoadMenu();
    EXPECT_TRUE(rig.menu->loginPanel->activeSelf());
    EXPECT_EQ(rig.field->text(), "Belisse");
    EXPECT_EQ(Shown(rig.markers), 0);
    EXPECT_EQ(prefs->GetInt(Keys::PlayerAvatar), 0);
    EXPECT_FALSE(rig.badge->activeSelf());
    EXPECT_FALSE(prefs->HasKey(Keys::PlayerName));
    EXPECT_EQ(TakeSounds(), std::vector<std::string>{"button"});

    // An avatar is stored as soon as it is chosen, but a player who leaves without a name starts at
    // avatar 0 on her next visit.
    rig.menu->SelectAvatar(4);
    EXPECT_EQ(prefs->GetInt(Keys::PlayerAvatar), 4);
    EXPECT_EQ(Shown(rig.markers), 4);
    LoadMenu();
    EXPECT_EQ(prefs->GetInt(Keys::PlayerAvatar), 0);
    EXPECT_EQ(Shown(rig.markers), 0);
}

TEST_F(ProfileTest, AReturningPlayerSeesHerBadge) {
    prefs->SetString(Keys::PlayerName, "Ann <b>x</b>");
    prefs->SetInt(Keys::PlayerAvatar, 3);
    LoadMenu();
    EXPECT_FALSE(rig.menu->loginPanel->activeSelf());
    // The field is filled too, although its panel is hidden, and the markup characters survive in
    // both places.
    EXPECT_EQ(rig.field->text(), "Ann <b>x</b>");
    EXPECT_EQ(Shown(rig.markers), 3);
    EXPECT_TRUE(rig.badge->activeSelf());
    EXPECT_EQ(PictureName(rig.menu->loggedAvatar.get()), "avatar3");
    EXPECT_EQ(rig.menu->loggedName->ShownText(), "Ann <b>x</b>");
}

// Valid numbers are 0 to 5, so 6 is the first one too high and -1 the first too low. The menu also
// writes the corrected 0 back, so later readers of the preference don't meet the bad value.
TEST_F(ProfileTest, AStoredAvatarOutsideTheSixIsTakenAsZeroAndLogged) {
    for (int stored : {6, -1, 1000}) {
        // Drops the messages of the round before, so the check below finds one from this load.
        Log::Clear();
        prefs->SetString(Keys::PlayerName, "Ann");
        prefs->SetInt(Keys::PlayerAvatar, stored);
        LoadMenu();
        EXPECT_EQ(Shown(rig.markers), 0) << stored;
        EXPECT_EQ(PictureName(rig.menu->loggedAvatar.get()), "avatar0") << stored;
        EXPECT_EQ(prefs->GetInt(Keys::PlayerAvatar), 0) << stored;
        EXPECT_TRUE(Log::Contains("PlayerAvatar " + std::to_string(stored))) << stored;
    }
}

// One ASCII letter anywhere is enough. "Éé!" fails because its letters are outside ASCII, while
// "Émilie" passes on "milie" and "R2" on its "R". Accepted names are stored unchanged, down to the
// leading space of " a".
TEST_F(ProfileTest, NamesWithoutAnAsciiLetterAreRefusedAndOthersKeptAsTyped) {
    LoadMenu();
    for (const char* bad : {"123", "", "   ", "Éé!"}) {
        rig.field->SetText(bad);
        rig.menu->SavePlayerInfo();
        EXPECT_EQ(popups.heading->ShownText(), "Invalid Input") << bad;
        EXPECT_EQ(popups.body->ShownText(), "Please enter valid name.") << bad;
        EXPECT_FALSE(prefs->HasKey(Keys::PlayerName)) << bad;
        EXPECT_TRUE(rig.menu->loginPanel->activeSelf()) << bad;
        EXPECT_FALSE(rig.badge->activeSelf()) << bad;
        // Closes the popup so that the next name starts without one open.
        popups.popups->HidePopup();
    }
    // Stored at once, so the badge shows avatar 2 after each save below.
    rig.menu->SelectAvatar(2);
    for (const char* good : {"R2", " a", "Émilie", "<i>Zoë</i>"}) {
        // A successful save hides the panel. Without showing it again, the check that saving
        // closes it would pass by itself from the second name on.
        rig.menu->loginPanel->SetActive(true);
        rig.field->SetText(good);
        rig.menu->SavePlayerInfo();
        EXPECT_EQ(prefs->GetString(Keys::PlayerName), good);
        EXPECT_FALSE(rig.menu->loginPanel->activeSelf()) << good;
        EXPECT_EQ(popups.heading->ShownText(), "Greetings");
        EXPECT_EQ(popups.body->ShownText(),
                  std::string("Welcome ") + good + ", \n Hope you enjoy the game. Lets be a part of Velmora");
        EXPECT_TRUE(rig.badge->activeSelf());
        EXPECT_EQ(rig.menu->loggedName->ShownText(), good);
        EXPECT_EQ(PictureName(rig.menu->loggedAvatar.get()), "avatar2");
    }
}

// AddCash changes the stored balance and the label together. The balance may go below zero, as 620
// - 700 = -80 shows, but it can't pass the 32-bit maximum.
TEST_F(ProfileTest, TheBalanceLabelFollowsEveryAddAndGiveMoneyResetsItAtEveryStart) {
    prefs->SetInt(Keys::TotalCash, 120);
    LoadMenu();
    EXPECT_EQ(rig.menu->cashHolder->ShownText(), "120");
    rig.menu->AddCash(500);  // the ad manager's 500-coin reward
    EXPECT_EQ(rig.menu->cashHolder->ShownText(), "620");
    rig.menu->AddCash(-700);
    EXPECT_EQ(rig.menu->cashHolder->ShownText(), "-80");
    EXPECT_EQ(prefs->GetInt(Keys::TotalCash), -80);
    // A balance at the top of the 32-bit store stays there instead of wrapping to a debt.
    prefs->SetInt(Keys::TotalCash, std::numeric_limits<int32_t>::max() - 100);
    // 100 below the maximum plus 500 would overshoot by 400, so the sum is cut to the maximum.
    rig.menu->AddCash(500);
    EXPECT_EQ(prefs->GetInt(Keys::TotalCash), std::numeric_limits<int32_t>::max());
    rig.menu->AddCash(-100);
    EXPECT_EQ(rig.menu->cashHolder->ShownText(), std::to_string(std::numeric_limits<int32_t>::max() - 100));

    AddScene("Rich", [this] {
        rig = MakeMenu(engine, namesText);
        // Set while the scene is being built, before the menu starts, because the start is when
        // giveMoney is applied.
        rig.menu->giveMoney = 1000;
    });
    // Each round's earnings are stored and then replaced at the next start: after 250 the balance
    // is 1250, yet the next round shows 1000 again.
    for (int earned : {0, 250, -40}) {
        LoadScene("Rich");
        Step();
        EXPECT_EQ(rig.menu->cashHolder->ShownText(), "1000");
        rig.menu->AddCash(earned);
    }
}

// The text is split at line feeds and the last piece is left out of the draw. "Ana\nBea\n" gives
// Ana, Bea and an empty piece, so a draw of 99 is clamped to Bea. "Ana\nBea" ends without a line
// feed, so Bea is itself the last piece and Ana is picked. An empty text gives an empty name.
TEST_F(ProfileTest, TheSuggestedNameIsAnyLineButNeverTheEmptyTextAfterTheLastLineFeed) {
    struct Case {
        const char* names;
        int draw;  // a scripted draw is clamped into the range asked for
        const char* expected;
    };
    for (Case c : {Case{"Ana\nBea\n", 0, "Ana"}, Case{"Ana\nBea\n", 99, "Bea"}, Case{"Ana\nBea", 99, "Ana"},
                   Case{"", 99, ""}, Case{"Ana\n", 99, "Ana"}}) {
        // A bare MenuScript is enough, as GetRandomName needs no scene, just namesText.
        MenuScript menu;
        menu.namesText = std::make_shared<TextAsset>();
        menu.namesText->text = c.names;
        // Starts each case without a draw left over from the one before.
        Random::ClearScript();
        Random::Script({c.draw});
        EXPECT_EQ(menu.GetRandomName(), c.expected) << c.names;
    }
}

// lightSpeed is the length of a wait in seconds, so a smaller value makes the lights change
// faster. The first change after 30 frames corresponds to 0.5 s.
TEST_F(ProfileTest, TheLogoLightsTakeTurnsAtTheSpeedReadBeforeEveryWait) {
    LoadMenu();
    auto lit = [&] {
        return std::pair{rig.menu->logoLightsOne->activeSelf(), rig.menu->logoLightsTwo->activeSelf()};
    };
    EXPECT_EQ(lit(), std::pair(true, false));
    Step(29);
    EXPECT_EQ(lit(), std::pair(true, false));
    Step(1);
    EXPECT_EQ(lit(), std::pair(false, true));
    rig.menu->lightSpeed = 0.1f;  // the wait under way keeps its length
    // This wait began before the change and still takes its 30 frames; the next one takes 6, which
    // is 0.1 s.
    Step(30);
    EXPECT_EQ(lit(), std::pair(true, false));
    Step(6);
    EXPECT_EQ(lit(), std::pair(false, true));
}

TEST_F(ProfileTest, AModeButtonShowsTheLoadingPanelForOneSecondAndLoadsItsSceneOnce) {
    LoadMenu();
    // A refused scene must not leave the menu marked as loading, or the valid press that follows
    // would be ignored.
    rig.menu->ModeSelect("Nowhere");  // a scene the build lacks
    EXPECT_FALSE(rig.menu->loadingPanel->activeSelf());
    EXPECT_TRUE(Log::Contains("no scene \"Nowhere\""));
    rig.menu->ModeSelect("MainGame");
    rig.menu->ModeSelect("GameTutorial");  // a second press while the first loads
    // Matchmaking is refused as well while a scene is on its way.
    rig.menu->StartMatchMaking();
    EXPECT_TRUE(rig.menu->loadingPanel->activeSelf());
    EXPECT_FALSE(rig.menu->matchMakingPanel->activeSelf());
    // Together with the single step below this makes 60 frames, the full second.
    Step(59);
    EXPECT_EQ(engine.ActiveSceneName(), "MainMenu");
    Step(1);
    EXPECT_EQ(engine.ActiveSceneName(), "MainGame");
    // Two more seconds, enough for the second press to have loaded "GameTutorial" if it had been
    // accepted.
    Step(120);
    EXPECT_EQ(engine.ActiveSceneName(), "MainGame");
}

TEST_F(ProfileTest, TheGalleryButtonSwapsThePanelsInTheSameScene) {
    LoadMenu();
    TakeSounds();
    rig.menu->GotoGallery();
    EXPECT_FALSE(rig.menu->mainmenuPanel->activeSelf());
    EXPECT_TRUE(rig.menu->galleryPanel->activeSelf());
    EXPECT_EQ(TakeSounds(), std::vector<std::string>{"button"});
    // Runs a frame so that a scene change requested by the button would show.
    Step();
    EXPECT_EQ(engine.ActiveSceneName(), "MainMenu");
}

// The hidden bar is created first, so a search that ignored visibility would stop at it. The shown
// one sits two levels below the panel, so looking at direct children alone would miss it.
TEST_F(ProfileTest, TheStoreOpensScrolledBackOnItsFirstShownScrollBar) {
    LoadMenu();
    SceneObject* hidden = engine.CreateObject("Hidden", store.panel);
    hidden->SetActive(false);
    auto* skipped = hidden->AddComponent<Scrollbar>();
    auto* skippedReset = hidden->AddComponent<game::RESETScroll>();
    SceneObject* list = engine.CreateObject("List", engine.CreateObject("Offers", store.panel));
    auto* bar = list->AddComponent<Scrollbar>();
    auto* reset = list->AddComponent<game::RESETScroll>();
    // Both resets start disabled and both bars away from the top, so each change below comes from
    // OpenStore.
    skippedReset->SetEnabled(false);
    reset->SetEnabled(false);
    bar->value = 0.2f;
    skipped->value = 0.2f;
    TakeSounds();
    rig.menu->OpenStore();
    EXPECT_TRUE(store.panel->activeSelf());
    EXPECT_EQ(TakeSounds(), std::vector<std::string>{"popup"});
    EXPECT_TRUE(reset->enabled());
    // Read without a step in between: the bar is already at 1 when OpenStore returns.
    EXPECT_FLOAT_EQ(bar->value, 1.0f);
    EXPECT_FALSE(skippedReset->enabled());
    EXPECT_FLOAT_EQ(skipped->value, 0.2f);
}

TEST_F(ProfileTest, TheFreeCoinsButtonStoresTheRequestForTheAdManager) {
    LoadMenu();
    // The free coins go to the ad manager (none runs here): the request is stored, no popup opens.
    rig.menu->Coins500kByAd();
    EXPECT_FALSE(popups.panel->activeSelf());
    // The stored text is "500Coins", whatever the method's name suggests.
    EXPECT_EQ(prefs->GetString(Keys::Reward), "500Coins");
}

TEST_F(ProfileTest, RateAndPrivacyWithoutTheirServicesOnlyLogAnError) {
    LoadMenu();
    // Clears what loading logged, so both messages must come from the two calls.
    Log::Clear();
    rig.menu->RateUs();
    rig.menu->PrivacyPolicy();
    EXPECT_FALSE(popups.panel->activeSelf());
    EXPECT_TRUE(Log::Contains("RateUs: no rating dialog is registered"));
    EXPECT_TRUE(Log::Contains("PrivacyPolicy: no ad manager is registered"));
}

// The final line feed matters because GetRandomName leaves out the piece after the last one:
// without it the last name would never be suggested. The bad texts are a missing final line feed,
// carriage returns, a blank line and no text at all.
TEST_F(ProfileTest, TheContentCheckWantsOneNameALineEachEndedByALineFeed) {
    LoadMenu();
    EXPECT_EQ(CheckMessages(*rig.menu), std::vector<std::string>{});
    for (const char* bad : {"Ana\nBea", "Ana\r\nBea\r\n", "Ana\n\nBea\n", ""}) {
        // The menu holds this same asset, so the check sees the new text without a reload.
        rig.names->text = bad;
        const auto messages = CheckMessages(*rig.menu);
        // ASSERT ends the test here if the list is empty, before messages[0] is read.
        ASSERT_EQ(messages.size(), 1u) << bad;
        EXPECT_NE(messages[0].find("namesText"), std::string::npos) << messages[0];
    }
}

TEST_F(ProfileTest, ExitAsksTheAppToQuit) {
    LoadMenu();
    EXPECT_FALSE(engine.QuitRequested());
    // No frame runs before the check, so the request has to be made inside ExitGame itself.
    rig.menu->ExitGame();
    EXPECT_TRUE(engine.QuitRequested());
}

}  // namespace
}  // namespace vel::test
