#pragma once

#include <map>
#include <string>
#include <vector>

#include "game/promo/PromoFeed.h"
#include "platform/core/Component.h"
#include "platform/core/EngineRef.h"

namespace vel {
class UiImage;
}

namespace vel::game {

// App categories of the cross-promotion list; Uncategorized promotes every line.
enum class Category {
    Uncategorized,
    Action,
    Beauty,
    Parking,
    Simulation,
    Doctor,
    HyperCasual,
    Sports,
    Horror
};

// The cross-promotion icon: fetches a period and a list of the publisher's apps from a server, keeps
// the apps of the running app's category, shows them on the icon one after the other (once each per
// cycle, remembered across runs under each app's package) with their downloaded pictures, and opens
// the shown app's store page when tapped. The first one survives scene changes; a copy in a later
// scene removes itself (its creation still starts the list over at its first line).
class CrossPromo : public Component {
  public:
    static void Describe(Schema<CrossPromo>& s);

    static inline EngineRef<CrossPromo> i;
    // The iOS store app's link to an app page, followed by the app's numeric identifier.
    static constexpr const char* kIosAppPage = "itms-apps://apps.apple.com/app/id";

    Ref<UiImage> cpIcon;  // its object also carries the button and the animator ("Animate")
    std::string imageLink;
    std::string storeTextLink;
    std::string storeSettingLink;
    std::string storeImagesFolderLink = "content:promo/games/";
    std::string appPlayStoreLink;
    std::string app;
    std::string appPackage;
    std::string category;
    std::vector<PromoFeed::App> appsText;  // the list's apps after the category filter
    int categoryNo = 0;
    int imageToShow = 0;
    int repeatRate = 0;
    Category selectCategory = Category::Uncategorized;
    std::vector<PromoFeed::App> allAppPackages;  // the apps whose pictures are fetched
    std::vector<Ref<UiImage>> downloadedSprites;
    std::map<std::string, Ref<UiImage>> imagesDictionary;
    Ref<SceneObject> downloadedImagesParent;
    std::string downloadedString;  // the list document as the server sent it
    bool showOnDownload = false;
    bool stopShowing = false;

    void OnCreate() override;
    void OnStart() override;
    void Inspect(StateReport& out) const override;

    static void ShowCrossPromotionIcon();
    static void HideCrossPromotionIcon();
    void CheckOnDownload();
    void DownloadAllImages();
    void Downloaded();

  private:
    std::vector<PromoFeed::App> feed_;  // the list's usable apps, read once when it arrives
    Routine GetSettingsOfStore();
    Routine GetListOfLinksOfImages(std::string url);
    void DropCountersBeyondAnyList();
    void ProcessTextData();
    void Step(int depth);
    void GetImage();
    void OnClickListener();
    void BuildStoreLink();
    void ShowIcon();
    void HideIcon();
    void SetIconActive(bool active);
};

}  // namespace vel::game
