// The gallery's question before a delete: a look that is gone cannot be brought back, so the preview's
// delete and the delete-all button first ask, naming how many looks would go; only the answer "delete"
// deletes. The back button and the other answer keep everything.

#include <string>

#include "game/capture/GalleryMangr.h"
#include "game/services/AudioMangr.h"
#include "game/services/SceneParts.h"
#include "platform/io/Files.h"
#include "platform/ui/Text.h"

namespace vel::game {

namespace {
using G = GalleryMangr;
constexpr std::string_view kCount = "{n}";

}  // namespace

void GalleryMangr::DescribeConfirm(Schema<GalleryMangr>& s) {
    s.Field("confirmPanel", &G::confirmPanel)
        .Field("confirmText", &G::confirmText)
        .Field("askOneText", &G::askOneText)
        .Field("askAllText", &G::askAllText)
        .Field("askAllOneText", &G::askAllOneText)
        .Field("deleteAllButton", &G::deleteAllButton)
        .Op("AskDeleteSingle", &G::AskDeleteSingle)
        .Op("AskDeleteAll", &G::AskDeleteAll)
        .Op("ConfirmDelete", &G::ConfirmDelete)
        .Op("CancelDelete", &G::CancelDelete)
        .Check([](const G& c, ContentCheck& r) {
            if (!c.confirmPanel) return;
            if (!c.confirmText) r.Fail("confirmText: the question needs a label to show it");
            if (c.askOneText.empty() || c.askAllOneText.empty())
                r.Fail("the questions' texts must not be empty");
            if (c.askAllText.find(kCount) == std::string::npos)
                r.Fail("askAllText must name how many looks go ({n})");
        });
}

void GalleryMangr::AskDeleteSingle() {
    Ask(Pending::One, askOneText);
}

void GalleryMangr::AskDeleteAll() {
    const size_t count = Files::List("*.png").size();
    if (count == 0) {
        ShowEmptyNotice();
        return;
    }
    std::string question = count == 1 ? askAllOneText : askAllText;
    if (const size_t at = question.find(kCount); at != std::string::npos)
        question.replace(at, kCount.size(), std::to_string(count));
    Ask(Pending::All, question);
}

void GalleryMangr::Ask(Pending what, const std::string& question) {
    // A scene without the question deletes at once, as the operations themselves do.
    if (!confirmPanel) {
        pending_ = what;
        ConfirmDelete();
        return;
    }
    AudioMangr::PlayButtonSound();
    pending_ = what;
    if (confirmText) confirmText->SetPlainText(question);
    Show(confirmPanel, true);
}

void GalleryMangr::ConfirmDelete() {
    const Pending what = pending_;
    pending_ = Pending::None;
    Show(confirmPanel, false);
    if (what == Pending::One)
        DeleteSingleScreenshot();
    else if (what == Pending::All)
        DeleteAllScreenshots();
}

void GalleryMangr::CancelDelete() {
    if (pending_ != Pending::None) AudioMangr::PlayButtonSound();
    pending_ = Pending::None;
    Show(confirmPanel, false);
}

}  // namespace vel::game
