/*
 * Runs the menu from its start until another scene is loaded. Describe lists the fields and button
 * operations, and two content checks test what the profile and matchmaking code relies on. At
 * start the stored profile and balance are put on screen, the logo lights begin to alternate and
 * the ad banner is requested. The store, ad, rating and sound buttons pass on to their services,
 * while ModeSelect draws a rival, shows the loading panel and loads a scene. flow_ and
 * sceneLoading_ are shared with the matchmaking code, so that only one way out of the menu runs at
 * a time.
 */
#include "game/shell/MenuScript.h"

#include "game/ads/AdsInappManager.h"

#include <algorithm>
#include <string>
#include <utility>

#include "game/ads/AdsInappManager.h"
#include "game/dressup/RESETScroll.h"
#include "game/services/AudioMangr.h"
#include "game/services/Coins.h"
#include "game/services/ManagePopups.h"
#include "game/services/PrefKeys.h"
#include "game/ui/Rating.h"
#include "game/ui/StoreMangr.h"
#include "platform/core/Asset.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Shown.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

namespace vel::game {

namespace {
using M = MenuScript;

// An unset loggedAvatar, namesText or playerName is passed over here, since Describe marks those
// fields Required; this check looks at what the set ones contain.
void CheckProfile(const M& c, ContentCheck& r) {
    if (c.loggedAvatar && !c.loggedAvatar->object()->parent())
        r.Fail("loggedAvatar needs a parent: the profile badge");
    if (c.avatarSelections.size() != M::kAvatarCount)
        r.Fail("avatarSelections has " + std::to_string(c.avatarSelections.size()) +
               " markers; the menu has " + std::to_string(M::kAvatarCount) + " avatars");
    for (size_t n = 0; n < c.avatarSelections.size(); ++n) {
        const SceneObject* marker = c.avatarSelections[n].get();
        if (!marker)
            r.Fail("avatarSelections[" + std::to_string(n) + "] is not set");
        else if (!marker->parent() || !marker->parent()->GetComponent<UiImage>())
            r.Fail("avatarSelections[" + std::to_string(n) + "] needs a parent with a UiImage: the avatar");
    }
    if (c.namesText) {
        const std::string& t = c.namesText->text;
        // GetRandomName cuts the text at each line feed and never draws the piece after the last
        // one. "Ann\nBea\n" passes; without the final line feed Bea could not be drawn, and an
        // empty line could be drawn as an empty name. The empty test comes first because back()
        // needs at least one character.
        if (t.empty() || t.back() != '\n')
            r.Fail("namesText " + c.namesText->name + " must end every line with a line feed");
        else if (t.find('\r') != std::string::npos || t.find("\n\n") != std::string::npos || t[0] == '\n')
            r.Fail("namesText " + c.namesText->name +
                   " must hold one name a line, with no empty lines or "
                   "carriage returns");
    }
    if (c.playerName && c.playerName->characterLimit <= 0)
        r.Fail("playerName needs a characterLimit, so that a name fits the badge and the contest header");
}

// The index of a frame is stored as the opponent's avatar number. Six frames give 0 to 5; a
// seventh would let a 6 be stored, which is past the last avatar.
void CheckMatchmaking(const M& c, ContentCheck& r) {
    // The frames light up in avatar order, and the stored opponent names one of the avatars.
    if (c.opponentSelections.size() != M::kAvatarCount)
        r.Fail("opponentSelections has " + std::to_string(c.opponentSelections.size()) +
               " frames; it needs one per avatar, " + std::to_string(M::kAvatarCount));
    for (size_t n = 0; n < c.opponentSelections.size(); ++n) {
        if (!c.opponentSelections[n]) r.Fail("opponentSelections[" + std::to_string(n) + "] is not set");
    }
}

// The first active scroll bar of `o` or its descendants, depth first.
Scrollbar* FirstActiveScrollbar(SceneObject* o) {
    // Nothing below an inactive object is active in the hierarchy, so the whole branch can be
    // skipped.
    if (!o->activeInHierarchy()) return nullptr;
    if (auto* bar = o->GetComponent<Scrollbar>()) return bar;
    for (const auto& child : o->children()) {
        if (Scrollbar* bar = FirstActiveScrollbar(child.get())) return bar;
    }
    return nullptr;
}
}  // namespace

// The fields without Required can do without content: giveMoney, lightSpeed and selectScene have
// defaults, and opponentAvatarMatchMaking is tested before the show uses it.
void MenuScript::Describe(Schema<MenuScript>& s) {
    s.Field("giveMoney", &M::giveMoney)
        .Field("loginPanel", &M::loginPanel)
        .Required()
        .Field("playerName", &M::playerName)
        .Required()
        .Field("avatarSelections", &M::avatarSelections)
        .Required()
        .Field("loggedAvatar", &M::loggedAvatar)
        .Required()
        .Field("loggedName", &M::loggedName)
        .Required()
        .Field("cashHolder", &M::cashHolder)
        .Required()
        .Field("logoLightsOne", &M::logoLightsOne)
        .Required()
        .Field("logoLightsTwo", &M::logoLightsTwo)
        .Required()
        .Field("lightSpeed", &M::lightSpeed)
        .Field("namesText", &M::namesText)
        .Required()
        .Field("mainmenuPanel", &M::mainmenuPanel)
        .Required()
        .Field("galleryPanel", &M::galleryPanel)
        .Required()
        .Field("loadingPanel", &M::loadingPanel)
        .Required()
        .Field("privacyPanel", &M::privacyPanel)
        .Required()
        .Field("privacyOptionsButton", &M::privacyOptionsButton)
        .Required();
    s.Enum("selectScene", &M::selectScene,
           {{"None", ManualScene::None},
            {"Indian", ManualScene::Indian},
            {"Party", ManualScene::Party},
            {"Beach", ManualScene::Beach},
            {"City", ManualScene::City}})
        .Field("matchMakingPanel", &M::matchMakingPanel)
        .Required()
        .Field("opponentSelections", &M::opponentSelections)
        .Required()
        .Field("playernameMatchMaking", &M::playernameMatchMaking)
        .Required()
        .Field("opponentNameMatchMaking", &M::opponentNameMatchMaking)
        .Required()
        .Field("playerAvatar", &M::playerAvatar)
        .Required()
        .Field("opponentAvatarMatchMaking", &M::opponentAvatarMatchMaking)
        .Field("statusText", &M::statusText)
        .Required()
        .Field("timeText", &M::timeText)
        .Required()
        .Field("StartButton", &M::StartButton)
        .Required()
        .Field("versusPanel", &M::versusPanel)
        .Required()
        .Field("opponentNameVersusPanel", &M::opponentNameVersusPanel)
        .Required()
        .Field("playerNameVersusPanel", &M::playerNameVersusPanel)
        .Required()
        .Field("opponentAvatarVersusPanel", &M::opponentAvatarVersusPanel)
        .Required()
        .Field("playerAvatarVersusPanel", &M::playerAvatarVersusPanel)
        .Required();
    s.Op("SelectAvatar", &M::SelectAvatar)
        .Op("SavePlayerInfo", &M::SavePlayerInfo)
        .Op("OpenStore", &M::OpenStore)
        .Op("Coins500kByAd", &M::Coins500kByAd)
        .Op("ShowInterstitial", &M::ShowInterstitial)
        .Op("RateUs", &M::RateUs)
        .Op("PrivacyPolicy", &M::PrivacyPolicy)
        .Op("OpenPrivacy", &M::OpenPrivacy)
        .Op("PrivacyOptions", &M::PrivacyOptions)
        .Op("PopupSound", &M::PopupSound)
        .Op("ButtonClick", &M::ButtonClick)
        .Op("TimeCountSound", &M::TimeCountSound)
        .Op("PositiveSound", &M::PositiveSound)
        .Op("ModeSelect", &M::ModeSelect)
        .Op("GotoGallery", &M::GotoGallery)
        .Op("ExitGame", &M::ExitGame)
        .Op("StartMatchMaking", &M::StartMatchMaking)
        .Op("LoadGameplay", &M::LoadGameplay)
        .Op("AddCash", &M::AddCash);
    s.Check(CheckProfile).Check(CheckMatchmaking);
}
VEL_REGISTER(MenuScript);

void MenuScript::OnCreate() {
    instance.Claim(this);
}

void MenuScript::OnDestroy() {
    instance.Release(this);
}

void MenuScript::OnStart() {
    instance.Claim(this);
    GetUserInfo();
    StartRoutine(LogoLights());
    // Must come before AddCash(0), which puts the stored balance on the label: with giveMoney at
    // 5000 the store is set first and the label then reads 5000.
    Debug();
    // Coins credited anywhere while the menu is up show on its label.
    Ref<MenuScript> self;
    // The callback holds a Ref and tests it at each call, because it is kept outside this
    // component and may be called once the menu is gone; a bare this would dangle then.
    self = this;
    SetCoinsShown([self] {
        if (self) self->ShowCash();
    });
    AddCash(0);
    if (AdsInappManager* ads = AdsInappManager::instance.get()) ads->ShowBanner();
}

// Never ends by itself. One of the two light groups is lit at a time, each for lightSpeed seconds,
// so the default of 0.5 makes a full cycle of one second.
Routine MenuScript::LogoLights() {
    for (;;) {
        SetShown(logoLightsOne, true);
        SetShown(logoLightsTwo, false);
        co_await WaitSeconds(lightSpeed);
        SetShown(logoLightsOne, false);
        SetShown(logoLightsTwo, true);
        co_await WaitSeconds(lightSpeed);
    }
}

void MenuScript::OpenStore() {
    // The panel has to be shown before the search below, which finds only scroll bars that are
    // active in the hierarchy.
    StoreMangr::ShowStorePanel();
    StoreMangr* store = StoreMangr::instance.get();
    if (!store || !store->storePanel) return;
    // Scroll the offers back to their start.
    if (Scrollbar* bar = FirstActiveScrollbar(store->storePanel.get())) {
        if (auto* reset = bar->GetComponent<RESETScroll>()) reset->SetEnabled(true);
    }
}

// Only requests the ad; the balance does not change here. Coins credited later reach the label
// through the callback set in OnStart.
void MenuScript::Coins500kByAd() {
    RequestRewardedAd(Reward::Coins);
}

// The rating dialog and the publisher links are not part of the game yet. Until they are, the buttons
// that reach them answer with a short popup, so that none of them seems dead.

void MenuScript::ShowInterstitial() {
    // A FirstTime of 0, which the loading screen treats as a first run, gets no ad.
    if (PlayerPrefs::GetInt(PrefKeys::FirstTime) != 1) return;
    RequestInterstitial();
}

void MenuScript::RateUs() {
    if (Rating* rating = Rating::instance.get())
        rating->OpenRateus();
    else
        Log::Error("RateUs: no rating dialog is registered");
}

void MenuScript::PrivacyPolicy() {
    if (AdsInappManager* ads = AdsInappManager::instance.get())
        ads->PrivacyPolicy();
    else
        Log::Error("PrivacyPolicy: no ad manager is registered");
}

void MenuScript::OpenPrivacy() {
    AudioMangr::PlayPopupSound();
    // Asked anew at each opening and set before the panel appears, so the button matches the
    // current answer and does not pop in or out on screen.
    SetShown(privacyOptionsButton, AdsInappManager::PrivacyOptionsAvailable());
    SetShown(privacyPanel, true);
}

void MenuScript::PrivacyOptions() {
    // The panel closes first, so it is also gone when no ad manager is registered and only the log
    // entry follows.
    SetShown(privacyPanel, false);
    if (AdsInappManager* ads = AdsInappManager::instance.get())
        ads->PrivacyOptions();
    else
        Log::Error("PrivacyOptions: no ad manager is registered");
}

// This and the three methods below are members so that Describe can list them as operations; each
// forwards to a static AudioMangr call.
void MenuScript::PopupSound() {
    AudioMangr::PlayPopupSound();
}
void MenuScript::ButtonClick() {
    AudioMangr::PlayButtonSound();
}
void MenuScript::TimeCountSound() {
    AudioMangr::PlayTimeCounterSound();
}
void MenuScript::PositiveSound() {
    AudioMangr::PlayPositiveSound();
}

// Takes the name of a scene in the build, not a mode number. The order is: refuse a second way
// out, check the name, set the flag, store a rival, then start the load.
void MenuScript::ModeSelect(const std::string& mode) {
    // A second press while the first one's scene is on its way would load a second scene after it.
    if (sceneLoading_ || flow_ != Flow::Menu) {
        Log::Info("ModeSelect: the menu is already on its way to another scene");
        return;
    }
    // Loading a name the build lacks would leave the loading panel up for good.
    const auto& build = Engine::Current().Build();
    if (std::find(build.begin(), build.end(), mode) == build.end()) {
        Log::Error("ModeSelect: the build has no scene \"" + mode + "\"");
        return;
    }
    // Set only once the name is known to be good. Nothing in this class clears the flag, and
    // StartMatchMaking and LoadGameplay test it too, so setting it before the check would let one
    // bad name block every way to a contest.
    sceneLoading_ = true;
    // The rival comes from this menu's names and frames and goes into the preferences, so it has
    // to be drawn before the scene changes.
    DrawRival();
    StartRoutine(LoadScene(mode));
}

// The name is taken by value because the routine goes on after ModeSelect has returned; a
// reference could point to a string that no longer exists after the wait.
Routine MenuScript::LoadScene(std::string scene) {
    SetShown(loadingPanel, true);
    co_await WaitSeconds(1);
    Scenes::Load(scene);
}

void MenuScript::GotoGallery() {
    SetShown(mainmenuPanel, false);
    SetShown(galleryPanel, true);
    AudioMangr::PlayButtonSound();
}

void MenuScript::ExitGame() {
    Engine::Current().Quit();
}

}  // namespace vel::game
