#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace vel {
class Sprite;
class Text;
class UiImage;
}  // namespace vel

namespace vel::game {

// The menu's gallery: the PNG pictures of the data folder as a scrolling list of thumbnails; a tap
// previews one large, from where it can be deleted; another button deletes them all. The list shows
// one page of `pageSize` pictures at a time, the newest first opened, so that a folder of thousands
// opens as fast and in as little memory as one of a page; OlderPage and NewerPage move along it.
//
// The list holds reduced copies (at most `thumbnailSide` pixels a side), decoded over the platform's
// worker threads in the one frame after the loading indicator; the preview decodes its picture at full
// size when it opens. A file that is not a readable PNG is listed with `unreadablePicture`.
class GalleryMangr : public Component {
  public:
    static void Describe(Schema<GalleryMangr>& s);

    Ref<SceneObject> contentParent;                  // the list; its children are the thumbnails
    std::shared_ptr<TemplateAsset> contentTemplate;  // an image control and a button on one object
    Ref<UiImage> previewImage;
    Ref<SceneObject> galleryLoading;
    std::shared_ptr<Sprite> unreadablePicture;  // none: the engine's placeholder
    Ref<SceneObject> emptyNotice;               // shown while the list is empty (optional)
    int32_t thumbnailSide = 360;
    int32_t pageSize = 30;
    Ref<SceneObject> olderButton;  // shown while there are older pictures than the page's (optional)
    Ref<SceneObject> newerButton;  // shown while there are newer ones (optional)

    // One per file of the page, in listing order, and the files' names.
    std::vector<std::shared_ptr<Sprite>> pictures;
    std::vector<std::string> fileNames;
    int32_t imageToDelete = 0;
    int32_t page = 0;  // 0: the newest pictures; 1 the page before them...
    int32_t picturesInFolder = 0;

    // The question asked before a delete (GalleryMangr_Confirm.cpp): the panel and its label, the texts
    // for one look, for all of them ("{n}" is their number) and for all when there is only one.
    Ref<SceneObject> confirmPanel;
    Ref<Text> confirmText;
    std::string askOneText, askAllText, askAllOneText;
    Ref<SceneObject> deleteAllButton;  // hidden while there is nothing to delete

    void OnStart() override;
    void Inspect(StateReport& out) const override;

    void InitializeGallery();
    void CreateContent();
    void ButtonListener(int i);
    void DeleteSingleScreenshot();
    void DeleteAllScreenshots();
    // The delete buttons: ask first; the question's answers.
    void AskDeleteSingle();
    void AskDeleteAll();
    void ConfirmDelete();
    void CancelDelete();
    // The preview's share: the picture shown, with the game's share texts.
    void ShareScreenshot();
    void OlderPage();
    void NewerPage();

  private:
    enum class Pending { None, One, All };
    static void DescribeConfirm(Schema<GalleryMangr>& s);
    void Ask(Pending what, const std::string& question);
    Pending pending_ = Pending::None;

    Routine GetData();
    Routine DeleteSequence();
    void ShowEmptyNotice();
    void TurnPage(int32_t to);
    int32_t Pages() const;
    std::shared_ptr<Sprite> Unreadable();
    std::shared_ptr<Sprite> placeholder_;  // when the scene gives no unreadable picture
    int unreadable_ = 0;                   // placeholders in the list
};

}  // namespace vel::game
