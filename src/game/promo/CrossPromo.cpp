#include "game/promo/CrossPromo.h"

#include <functional>
#include <set>

#include "game/promo/PromoFeed.h"
#include "game/services/PrefKeys.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/device/LinkOpener.h"
#include "platform/net/WebRequest.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiImage.h"

namespace vel::game {

VEL_REGISTER(CrossPromo);

void CrossPromo::Describe(Schema<CrossPromo>& s) {
    s.Field("cpIcon", &CrossPromo::cpIcon)
        .Required()
        .Field("storeTextLink", &CrossPromo::storeTextLink)
        .Required()
        .Field("storeSettingLink", &CrossPromo::storeSettingLink)
        .Required()
        .Field("storeImagesFolderLink", &CrossPromo::storeImagesFolderLink)
        .Enum("selectCategory", &CrossPromo::selectCategory,
              {{"Uncategorized", Category::Uncategorized},
               {"Action", Category::Action},
               {"Beauty", Category::Beauty},
               {"Parking", Category::Parking},
               {"Simulation", Category::Simulation},
               {"Doctor", Category::Doctor},
               {"HyperCasual", Category::HyperCasual},
               {"Sports", Category::Sports},
               {"Horror", Category::Horror}})
        .Field("downloadedImagesParent", &CrossPromo::downloadedImagesParent)
        .Op("ProcessTextData", &CrossPromo::ProcessTextData)
        .Op("ShowCrossPromotionIcon", &CrossPromo::ShowIcon)
        .Op("HideCrossPromotionIcon", &CrossPromo::HideIcon)
        .Op("CheckOnDownload", &CrossPromo::CheckOnDownload)
        .Op("OnClickListener", &CrossPromo::OnClickListener)
        .Check([](const CrossPromo& c, ContentCheck& r) {
            if (c.cpIcon != nullptr && !c.cpIcon->object()->GetComponent<Button>())
                r.Fail("cpIcon's object needs a Button for the tap");
        });
}

void CrossPromo::OnCreate() {
    // Every copy starts the list over, also one that then removes itself.
    PlayerPrefs::SetInt(PrefKeys::GameToShow, 0);
    DropCountersBeyondAnyList();
    if (!i.Claim(this)) {
        Engine::Current().Destroy(object());
        return;
    }
    Engine::Current().KeepAcrossScenes(object());
}

void CrossPromo::OnStart() {
    if (i.get() != this) return;  // a copy on its way out fetches nothing
    StartRoutine(GetSettingsOfStore());
}

// A failed request ends the feed for the run; the client has logged why, once.
Routine CrossPromo::GetSettingsOfStore() {
    auto request = WebRequest::Get(storeSettingLink);
    co_await WaitForRequest(request);
    if (!request->Success()) co_return;
    std::string why;
    // A settings text of "30" makes repeatRate 30. Anything refused leaves repeatRate unchanged
    // and ends the chain, so the repeating call is not started with a period below 1.
    if (!PromoFeed::ParsePeriod(request->Text(), repeatRate, why)) {
        Log::Error("cross promotion: the settings give " + why + "; the icon does not rotate");
        co_return;
    }
    StartRoutine(GetListOfLinksOfImages(storeTextLink));
}

// More counters than a list can name were left by feeds of ever-new apps (an older game kept them all,
// and a store that large cannot be saved): they go before the feed is even asked for. Losing them only
// starts the rotation's cycle over.
void CrossPromo::DropCountersBeyondAnyList() {
    std::vector<std::string> counters;
    for (std::string& key : PlayerPrefs::Keys())
        if (PrefKeys::IsAppShowing(key)) counters.push_back(std::move(key));
    if (counters.size() <= PromoFeed::kMaxApps) return;
    for (const std::string& key : counters) PlayerPrefs::DeleteKey(key);
    Log::Info("cross promotion: " + std::to_string(counters.size()) +
              " app counters (more than any list names) dropped; the rotation starts over");
}

Routine CrossPromo::GetListOfLinksOfImages(std::string url) {
    auto request = WebRequest::Get(std::move(url));
    co_await WaitForRequest(request);
    if (!request->Success()) co_return;
    downloadedString = request->Text();
    // Only lines fit to name a key and a link are kept, so nothing else from the server reaches either.
    feed_ = PromoFeed::Parse(downloadedString);
    std::set<std::string, std::less<>> packages;
    for (const PromoFeed::App& listed : feed_) packages.insert(listed.package);
    // The store keeps counters only for the apps of this list: those of apps the server no longer
    // lists go, so the store cannot grow with every list a server ever sent.
    for (const std::string& key : PlayerPrefs::Keys()) {
        if (PrefKeys::IsAppShowing(key) && !packages.count(key)) PlayerPrefs::DeleteKey(key);
    }
    InvokeRepeating("ProcessTextData", 0, repeatRate);
}

void CrossPromo::Downloaded() {
    if (showOnDownload) ShowCrossPromotionIcon();
}

void CrossPromo::SetIconActive(bool active) {
    if (cpIcon != nullptr) cpIcon->object()->SetActive(active);
}

// The first holder decides the branch, not its picture: a holder still waiting for its picture
// activates the icon with the picture it already has. Both branches clear stopShowing, so the next
// timed step can run.
void CrossPromo::ShowCrossPromotionIcon() {
    CrossPromo* c = i.get();
    if (!c) return;
    if (!c->downloadedSprites.empty() && c->downloadedSprites[0] != nullptr) {
        if (c->cpIcon != nullptr && c->downloadedSprites[0]->sprite)
            c->cpIcon->sprite = c->downloadedSprites[0]->sprite;
        c->BuildStoreLink();
        c->SetIconActive(true);
        if (c->cpIcon != nullptr)
            if (auto* animator = c->cpIcon->object()->GetComponent<Animator>())
                animator->SetBool("Animate", true);
    } else {
        c->showOnDownload = true;
    }
    c->stopShowing = false;
}

void CrossPromo::HideCrossPromotionIcon() {
    CrossPromo* c = i.get();
    if (!c || c->cpIcon == nullptr) return;
    c->SetIconActive(false);
    // Dropping the pending request keeps a picture that arrives while the icon is hidden from
    // bringing it back through Downloaded.
    c->showOnDownload = false;
    // Step returns at once while this is set, so no app is marked as shown behind a hidden icon,
    // though the timer goes on.
    c->stopShowing = true;
}

void CrossPromo::ShowIcon() {
    ShowCrossPromotionIcon();
}
void CrossPromo::HideIcon() {
    HideCrossPromotionIcon();
}

void CrossPromo::CheckOnDownload() {
    if (!showOnDownload) return;
    SetIconActive(true);
    stopShowing = false;
}

// The link and the shown mark are handled first, because ProcessTextData can replace appPackage
// and appPlayStoreLink with those of the next app.
void CrossPromo::OnClickListener() {
    LinkOpener::OpenLink(appPlayStoreLink);
    if (!appPackage.empty()) PlayerPrefs::SetInt(PrefKeys::AppShowing(appPackage), 1);
    ProcessTextData();
}

void CrossPromo::Inspect(StateReport& out) const {
    out.Set("repeatRate", static_cast<double>(repeatRate));
    out.Set("selectCategory", static_cast<double>(selectCategory));
    out.Set("app", app);
    out.Set("appPackage", appPackage);
    out.Set("appPlayStoreLink", appPlayStoreLink);
    out.Set("stopShowing", stopShowing);
    out.Set("showOnDownload", showOnDownload);
    out.Set("apps", static_cast<double>(appsText.size()));
}

}  // namespace vel::game
