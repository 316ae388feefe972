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

namespace {

std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    if (text.empty()) return lines;
    size_t start = 0;
    while (true) {
        size_t end = text.find('\n', start);
        lines.emplace_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return lines;
}

}  // namespace

void CrossPromo::ProcessTextData() {
    Step(0);
}

// One rotation step: the next app of the cycle not shown yet; past the end, a new cycle.
void CrossPromo::Step(int depth) {
    if (stopShowing) return;
    appsText = SplitLines(downloadedString);
    const std::string self = AppInfo::Identifier();
    for (const std::string& line : appsText) {
        const size_t last = line.rfind('_');
        if (PromoFeed::PackageOf(line) != self || last + 1 >= line.size()) continue;
        const char digit = line[last + 1];
        if (digit >= '0' && digit <= '8') selectCategory = static_cast<Category>(digit - '0');
    }
    if (selectCategory != Category::Uncategorized) {
        std::vector<std::string> kept;
        for (const std::string& line : appsText) {
            int n = -1;
            if (PromoFeed::ReadNumber(PromoFeed::CategoryOf(line), n) &&
                n == static_cast<int>(selectCategory) && PromoFeed::PackageOf(line) != self)
                kept.push_back(line);
        }
        appsText = std::move(kept);
    }
    if (appsText.empty()) return;
    const int count = static_cast<int>(appsText.size());
    int position = PlayerPrefs::GetInt(PrefKeys::GameToShow);
    // A position the store holds beyond this list (another list, an edited store) starts it over.
    if (position < 0 || position >= count) position = 0;
    app = appsText[position];
    appPackage = std::string(PromoFeed::PackageOf(app));
    category = std::string(PromoFeed::CategoryOf(app));
    if (allAppPackages.empty()) {
        allAppPackages = appsText;
        DownloadAllImages();
    }
    PromoFeed::ReadNumber(category, categoryNo);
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
        for (const std::string& line : appsText)
            PlayerPrefs::SetInt(PrefKeys::AppShowing(PromoFeed::PackageOf(line)), 0);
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
        const std::string& line = allAppPackages[n];
        SceneObject* holder = Engine::Current().CreateObject("Sprite " + std::to_string(n), parent);
        auto* image = holder->AddComponent<UiImage>();
        downloadedSprites[n] = image;
        ImageDownloader::Start(storeImagesFolderLink + line, image, [self = Ref<CrossPromo>(this)] {
            if (self != nullptr) self->Downloaded();
        });
        imagesDictionary[std::string(PromoFeed::PackageOf(line))] = image;
        holder->SetActive(false);
    }
}

}  // namespace vel::game
