/*
 * Lists the PNG files of the data folder a page at a time, decodes reduced copies and puts a
 * button thumbnail on screen for each. Start, a page turn and a single delete all end in GetData,
 * which leads to InitializeGallery and then CreateContent; a page turn and a delete destroy the
 * old thumbnails first. The sprites and the file names are parallel lists, and a thumbnail's index
 * into them is what a tap hands to the preview, and through it to sharing and deleting. That index
 * counts within the page, not the folder.
 */
#include "game/capture/GalleryMangr.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string_view>

#include "game/capture/GalleryThumbnail.h"
#include "game/services/AudioMangr.h"
#include "game/services/ManagePopups.h"
#include "game/services/ShareLook.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/StateReport.h"
#include "platform/io/Files.h"
#include "platform/io/Png.h"
#include "platform/io/PngThumbnail.h"
#include "platform/render/Draw.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiImage.h"

namespace vel::game {

namespace {
using G = GalleryMangr;
// AskDeleteAll counts files with this same pattern, so the number in its question agrees with what
// DeleteAllScreenshots removes; change both together.
constexpr const char* kPattern = "*.png";
constexpr double kRebuildDelay = 0.5;

// Takes null, so the callers can pass optional scene objects without testing them.
void Show(SceneObject* o, bool shown) {
    if (o) o->SetActive(shown);
}

// The folder's PNG files, numbers in their names compared by value: screenshot 2 before screenshot 10,
// so the list runs from the oldest look to the newest.
std::vector<std::string> ListPictures() {
    std::vector<std::string> names = Files::List(kPattern);
    auto less = [](const std::string& a, const std::string& b) {
        size_t i = 0, j = 0;
        while (i < a.size() && j < b.size()) {
            const bool da = std::isdigit(static_cast<unsigned char>(a[i])) != 0;
            const bool db = std::isdigit(static_cast<unsigned char>(b[j])) != 0;
            if (da && db) {
                size_t ei = i, ej = j;
                while (ei < a.size() && std::isdigit(static_cast<unsigned char>(a[ei]))) ++ei;
                while (ej < b.size() && std::isdigit(static_cast<unsigned char>(b[ej]))) ++ej;
                // The digits are compared as text without leading zeros, never converted, so a
                // long number cannot overflow. Of two runs the longer is the larger: "10" comes
                // after "9" because it has two digits.
                std::string_view na(a.data() + i, ei - i), nb(b.data() + j, ej - j);
                while (na.size() > 1 && na[0] == '0') na.remove_prefix(1);
                while (nb.size() > 1 && nb[0] == '0') nb.remove_prefix(1);
                if (na.size() != nb.size()) return na.size() < nb.size();
                if (na != nb) return na < nb;
                i = ei;
                j = ej;
            } else {
                // A digit facing a non-digit is compared here too, as a plain character.
                if (a[i] != b[j]) return a[i] < b[j];
                ++i;
                ++j;
            }
        }
        // One name has run out: the one with less left goes first. When both end together their
        // numbers were equal in value, as in "a02.png" and "a2.png", and the plain text comparison
        // gives them a fixed order.
        return a.size() - i < b.size() - j || (a.size() - i == b.size() - j && a < b);
    };
    std::stable_sort(names.begin(), names.end(), less);
    return names;
}
}  // namespace

void GalleryMangr::Describe(Schema<GalleryMangr>& s) {
    s.Field("contentParent", &G::contentParent)
        .Required()
        .Field("contentTemplate", &G::contentTemplate)
        .Required()
        .Field("previewImage", &G::previewImage)
        .Required()
        .Field("galleryLoading", &G::galleryLoading)
        .Required()
        .Field("unreadablePicture", &G::unreadablePicture)
        .Field("emptyNotice", &G::emptyNotice)
        .Field("thumbnailSide", &G::thumbnailSide)
        .Field("pageSize", &G::pageSize)
        .Field("olderButton", &G::olderButton)
        .Field("newerButton", &G::newerButton)
        .Op("OlderPage", &G::OlderPage)
        .Op("NewerPage", &G::NewerPage)
        .Op("ButtonListener", &G::ButtonListener)
        .Op("DeleteSingleScreenshot", &G::DeleteSingleScreenshot)
        .Op("DeleteAllScreenshots", &G::DeleteAllScreenshots)
        .Op("ShareScreenshot", &G::ShareScreenshot)
        .Check([](const G& c, ContentCheck& r) {
            if (c.thumbnailSide < 16 || c.thumbnailSide > 2048)
                r.Fail("thumbnailSide must be 16 to 2048 pixels");
            // Pages and InitializeGallery still raise the size to at least 1, so their arithmetic
            // does not depend on this check.
            if (c.pageSize < 1 || c.pageSize > 200) r.Fail("pageSize must be 1 to 200 pictures");
        });
    DescribeConfirm(s);
}
VEL_REGISTER(GalleryMangr);

void GalleryMangr::OnStart() {
    StartRoutine(GetData());
}

Routine GalleryMangr::GetData() {
    Show(galleryLoading.get(), true);
    Show(emptyNotice.get(), false);
    // Three ends of frame: the indicator is drawn before the decoding takes its frame.
    for (int i = 0; i < 3; ++i) co_await EndOfFrame{};
    // Nothing waits between this and InitializeGallery, so the hiding and the filled list come in
    // the same frame.
    Show(galleryLoading.get(), false);
    InitializeGallery();
}

// The scene's own picture wins; otherwise one placeholder is made on first need and shared by the
// unreadable thumbnails and the preview.
std::shared_ptr<Sprite> GalleryMangr::Unreadable() {
    if (unreadablePicture) return unreadablePicture;
    if (!placeholder_) placeholder_ = Sprite::Placeholder();
    return placeholder_;
}

void GalleryMangr::InitializeGallery() {
    std::vector<std::string> names = ListPictures();
    // Must be set before Pages is called, which divides this count. The clamp then brings the page
    // back into range when a delete has emptied the oldest page.
    picturesInFolder = static_cast<int32_t>(std::min<size_t>(names.size(), INT32_MAX));
    // The page: `pageSize` names counted back from the newest, the older ones of a page at its start.
    page = std::clamp(page, 0, Pages() - 1);
    const size_t size = static_cast<size_t>(std::max(pageSize, 1));
    // With 65 files and 30 a page, page 0 takes names 35 to 64, page 1 takes 5 to 34, and page 2
    // the 5 oldest. Both subtractions are capped by what is left, so the unsigned values cannot
    // wrap below zero.
    const size_t end = names.size() - std::min(names.size(), static_cast<size_t>(page) * size);
    const size_t begin = end - std::min(end, size);
    names = std::vector<std::string>(names.begin() + static_cast<std::ptrdiff_t>(begin),
                                     names.begin() + static_cast<std::ptrdiff_t>(end));
    // Sized even when the page is empty, since ShowEmptyNotice decides by this list.
    pictures.assign(names.size(), nullptr);
    fileNames.clear();
    unreadable_ = 0;
    Show(olderButton.get(), page + 1 < Pages());
    Show(newerButton.get(), page > 0);
    if (names.empty()) {
        ShowEmptyNotice();
        return;
    }
    fileNames = names;
    std::vector<std::filesystem::path> paths;
    paths.reserve(names.size());
    for (const auto& n : names) paths.push_back(Files::PathOf(n));
    auto decoded = PngThumbnail::DecodeFiles(paths, thumbnailSide);
    for (size_t i = 0; i < decoded.size(); ++i) {
        if (decoded[i].image.Empty()) {
            Log::Error("gallery: \"" + names[i] + "\": " + decoded[i].error + " (listed as unreadable)");
            pictures[i] = Unreadable();
            ++unreadable_;
        } else {
            pictures[i] = Sprite::FromWholeImage(std::move(decoded[i].image), {0.0f, 0.0f}, 1.0f);
        }
    }
    CreateContent();
}

// Only adds to the list's parent, so whoever rebuilds must have destroyed the earlier thumbnails.
void GalleryMangr::CreateContent() {
    Ref<GalleryMangr> self(this);
    for (size_t i = 0; i < pictures.size(); ++i) {
        SceneObject* made =
            contentParent ? Engine::Current().Instantiate(*contentTemplate, contentParent.get()) : nullptr;
        if (!made) break;
        made->name = "Thumbnail" + std::to_string(i);
        if (auto* thumb = made->GetComponent<GalleryThumbnail>()) {
            thumb->index = static_cast<int32_t>(i);
            thumb->fileName = i < fileNames.size() ? fileNames[i] : std::string();
        }
        if (auto* image = made->GetComponent<UiImage>()) image->sprite = pictures[i];
        if (auto* button = made->GetComponent<Button>()) {
            const int index = static_cast<int>(i);
            // The index is captured by value, each button keeping its own, and the gallery through
            // a Ref that is tested before the call.
            button->onClick.AddListener([self, index] {
                if (self) self->ButtonListener(index);
            });
        }
    }
    Show(galleryLoading.get(), false);
    ShowEmptyNotice();
}

void GalleryMangr::ButtonListener(int i) {
    // Stored before any range check; ShareScreenshot and DeleteSequence each test it against the
    // page's names.
    imageToDelete = i;
    AudioMangr::PlayButtonSound();
    if (!previewImage) return;
    // The preview shows the picture at full size, decoded now; the list keeps only its reduced copy.
    std::shared_ptr<Sprite> shown;
    if (i >= 0 && static_cast<size_t>(i) < fileNames.size()) {
        std::vector<uint8_t> bytes;
        std::string error;
        Image image;
        if (Files::Read(fileNames[i], bytes, error) && Png::Decode(bytes, image, error))
            shown = Sprite::FromWholeImage(std::move(image), {0.0f, 0.0f}, 1.0f);
        else
            Log::Error("gallery: cannot preview \"" + fileNames[i] + "\": " + error);
    }
    // Covers a failed read or decode as well as an index outside the page.
    if (!shown) shown = Unreadable();
    previewImage->sprite = shown;
    previewImage->preserveAspect = true;
    Show(previewImage->object(), true);
}

void GalleryMangr::ShareScreenshot() {
    AudioMangr::PlayButtonSound();
    if (imageToDelete >= 0 && static_cast<size_t>(imageToDelete) < fileNames.size())
        ShareLook(fileNames[static_cast<size_t>(imageToDelete)]);
}

void GalleryMangr::DeleteSingleScreenshot() {
    StartRoutine(DeleteSequence());
}

// The file is removed while the page's names are still the old ones, because the index only has
// meaning against them; GetData replaces them after the pause.
Routine GalleryMangr::DeleteSequence() {
    if (previewImage) previewImage->sprite = nullptr;
    if (contentParent) {
        for (const auto& child : contentParent->children()) Engine::Current().Destroy(child.get());
    }
    if (previewImage) Show(previewImage->object(), false);
    if (imageToDelete >= 0 && static_cast<size_t>(imageToDelete) < fileNames.size() &&
        Files::Exists(fileNames[imageToDelete]))
        Files::Delete(fileNames[imageToDelete]);
    ManagePopups::ShowPopup("Deleted", "Screenshot Has Been Deleted!");
    co_await WaitSeconds(kRebuildDelay);
    // Lets go of the old sprites before the next decoding, so this list does not hold two pages at
    // once; its length stays until InitializeGallery sets it anew.
    for (auto& p : pictures) p.reset();
    StartRoutine(GetData());
}

void GalleryMangr::DeleteAllScreenshots() {
    AudioMangr::PlayButtonSound();
    // Lists the folder again instead of using the page's names, so pictures on the other pages go
    // too.
    const std::vector<std::string> names = ListPictures();
    SceneObject* parent = contentParent.get();
    for (size_t i = 0; i < names.size(); ++i) {
        Files::Delete(names[i]);
        if (previewImage) previewImage->sprite = nullptr;
        // Indexing by position works because destroyed children stay in the list until the end of
        // the frame. With 45 files and 30 thumbnails, the last 15 rounds delete files only.
        if (parent && i < parent->children().size()) Engine::Current().Destroy(parent->children()[i].get());
    }
    // More thumbnails than files (files removed behind the game's back): the list is empty all the same.
    if (parent) {
        for (size_t i = names.size(); i < parent->children().size(); ++i)
            Engine::Current().Destroy(parent->children()[i].get());
    }
    ManagePopups::ShowPopup("Deleted", "All Screenshots Have Been Deleted!");
    Show(emptyNotice.get(), true);
    Show(deleteAllButton.get(), false);
    // With the count at 0 as well, Pages gives 1 and a page turn has nowhere to go.
    page = 0;
    picturesInFolder = 0;
    Show(olderButton.get(), false);
    Show(newerButton.get(), false);
}

int32_t GalleryMangr::Pages() const {
    const int32_t size = std::max(pageSize, 1);
    // Rounds up: at 30 a page, 60 pictures give 89 / 30 = 2 pages and 61 give 90 / 30 = 3. An
    // empty folder still counts as one page, which keeps the upper bound of the callers' clamps
    // from falling below 0.
    return std::max(1, (picturesInFolder + size - 1) / size);
}

void GalleryMangr::OlderPage() {
    TurnPage(page + 1);
}

void GalleryMangr::NewerPage() {
    TurnPage(page - 1);
}

// The list is made again for the other page: the thumbnails of this one go first.
void GalleryMangr::TurnPage(int32_t to) {
    AudioMangr::PlayButtonSound();
    to = std::clamp(to, 0, Pages() - 1);
    // Past either end the clamp gives the current page, and the list is left as it is.
    if (to == page) return;
    // Set before GetData starts, since InitializeGallery reads it to choose the names.
    page = to;
    if (contentParent) {
        for (const auto& child : contentParent->children()) Engine::Current().Destroy(child.get());
    }
    for (auto& p : pictures) p.reset();
    StartRoutine(GetData());
}

void GalleryMangr::ShowEmptyNotice() {
    // Goes by the page's pictures, not by the thumbnails made, so the notice stays hidden if the
    // template could not be instantiated.
    Show(emptyNotice.get(), pictures.empty());
    Show(deleteAllButton.get(), !pictures.empty());
}

void GalleryMangr::Inspect(StateReport& out) const {
    std::string names;
    for (const auto& n : fileNames) names += (names.empty() ? "" : " | ") + n;
    out.Set("fileNames", names);
    out.Set("pictures", static_cast<double>(pictures.size()));
    out.Set("unreadable", static_cast<double>(unreadable_));
    out.Set("imageToDelete", static_cast<double>(imageToDelete));
    out.Set("page", static_cast<double>(page));
    out.Set("picturesInFolder", static_cast<double>(picturesInFolder));
    // Thumbnails still in the list (destroyed ones leave at the end of the frame).
    double shown = 0;
    if (contentParent) {
        for (const auto& child : contentParent->children()) shown += child->IsDestroyed() ? 0 : 1;
    }
    out.Set("thumbnails", shown);
}

}  // namespace vel::game
