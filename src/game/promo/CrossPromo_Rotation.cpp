#include <string_view>

#include "game/promo/CrossPromo.h"
#include "game/promo/PromoFeed.h"
#include "game/services/PrefKeys.h"
#include "platform/core/Engine.h"
#include "platform/device/AppInfo.h"
#include "platform/device/Device.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageDownloader.h"
#include "platform/ui/UiImage.h"

namespace vel::game {

void CrossPromo::ProcessTextData() {
    Step(0);
}

// One rotation step: the next app of the cycle not shown yet; past the end, a new cycle.
void CrossPromo::Step(int depth) {
    if (stopShowing) return;
    const std::string self = AppInfo::Identifier();
    // The running app's own line names its category (the last such line wins).
    for (const PromoFeed::App& line : feed_) {
        if (line.package == self && line.category >= 0 && line.category <= static_cast<int>(Category::Horror))
            selectCategory = static_cast<Category>(line.category);
    }
    appsText.clear();
    for (const PromoFeed::App& line : feed_) {
        if (selectCategory == Category::Uncategorized ||
            (line.category == static_cast<int>(selectCategory) && line.package != self))
            appsText.push_back(line);
    }
    if (appsText.empty()) return;
    const int count = static_cast<int>(appsText.size());
    int position = PlayerPrefs::GetInt(PrefKeys::GameToShow);
    // A position the store holds beyond this list (another list, an edited store) starts it over.
    if (position < 0 || position >= count) position = 0;
    const PromoFeed::App& shown = appsText[static_cast<size_t>(position)];
    app = shown.line;
    appPackage = shown.package;
    category = std::to_string(shown.category);
    categoryNo = shown.category;
    if (allAppPackages.empty()) {
        allAppPackages = appsText;
        DownloadAllImages();
    }
    const std::string key = PrefKeys::AppShowing(appPackage);
    if (PlayerPrefs::GetInt(key) < 1) {
        PlayerPrefs::SetInt(key, PlayerPrefs::GetInt(key) + 1);
        imageLink = appPackage;
        BuildStoreLink();
        if (cpIcon != nullptr) {
            if (auto* button = cpIcon->object()->GetComponent<Button>()) {
                button->onClick.RemoveAllListeners();
                button->onClick.AddListener([self = Ref<CrossPromo>(this)] {
                    if (self != nullptr) self->OnClickListener();
                });
            }
        }
        GetImage();
        PlayerPrefs::SetInt(PrefKeys::GameToShow, position + 1 >= count ? 0 : position + 1);
        return;
    }
    PlayerPrefs::SetInt(PrefKeys::GameToShow, position + 1);
    if (position + 1 >= count) {
        for (const PromoFeed::App& line : appsText)
            PlayerPrefs::SetInt(PrefKeys::AppShowing(line.package), 0);
        PlayerPrefs::SetInt(PrefKeys::GameToShow, 0);
    }
    // At most one pass to the end, a new cycle and one more step; the guard only stops a broken store.
    if (depth <= 2 * count + 2) Step(depth + 1);
}

// The store page of the app on show, on the two phones' stores; elsewhere the link stays as it was.
void CrossPromo::BuildStoreLink() {
    switch (Device::Platform()) {
        case RunningPlatform::Android:
            appPlayStoreLink = AppInfo::StoreAddress() + "details?id=" + appPackage;
            break;
        case RunningPlatform::IPhone:
            appPlayStoreLink = kIosAppPage + appPackage;
            break;
        case RunningPlatform::Other:
            break;
    }
}

void CrossPromo::GetImage() {
    auto it = imagesDictionary.find(imageLink);
    if (it == imagesDictionary.end() || it->second == nullptr || cpIcon == nullptr) return;
    // A holder whose picture has not come (or failed) leaves the icon as it is.
    if (it->second->sprite) cpIcon->sprite = it->second->sprite;
}

void CrossPromo::DownloadAllImages() {
    SceneObject* parent = downloadedImagesParent != nullptr ? downloadedImagesParent.get() : object();
    downloadedSprites.assign(allAppPackages.size(), Ref<UiImage>());
    for (size_t n = 0; n < allAppPackages.size(); ++n) {
        const PromoFeed::App& line = allAppPackages[n];
        SceneObject* holder = Engine::Current().CreateObject("Sprite " + std::to_string(n), parent);
        auto* image = holder->AddComponent<UiImage>();
        downloadedSprites[n] = image;
        ImageDownloader::Start(storeImagesFolderLink + line.line, image, [self = Ref<CrossPromo>(this)] {
            if (self != nullptr) self->Downloaded();
        });
        imagesDictionary[line.package] = image;
        holder->SetActive(false);
    }
}

}  // namespace vel::game
