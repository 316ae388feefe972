/*
 * Fills and shows one shared message panel. Each static ShowPopup form fetches the claimed
 * instance through Live, writes its texts, sets the visibility of the parts it cares about and
 * plays the popup sound. Parts a form does not touch keep their state from the popup before, so
 * the forms rely on HidePopup having run in between to bring the plain layout back.
 */
#include "game/services/ManagePopups.h"

#include <string>

#include "game/services/AudioMangr.h"
#include "game/services/StoreOpener.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Shown.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

namespace vel::game {

namespace {
// An unset label is passed over, so the other texts of the popup still appear.
void SetText(const Ref<Text>& label, std::string_view text) {
    // Popups show the texts exactly as given, typed player names included.
    if (label) label->SetPlainText(text);
}
}  // namespace

void ManagePopups::Describe(Schema<ManagePopups>& s) {
    s.Field("popupPanel", &ManagePopups::popupPanel)
        .Required()
        .Field("heading", &ManagePopups::heading)
        .Required()
        .Field("body", &ManagePopups::body)
        .Required()
        .Field("upperBody", &ManagePopups::upperBody)
        .Required()
        .Field("lowerBody", &ManagePopups::lowerBody)
        .Required()
        .Field("image", &ManagePopups::image)
        .Required()
        .Field("storeButton", &ManagePopups::storeButton)
        .Op("HidePopup", &ManagePopups::HidePopup)
        .Op("OpenStore", &ManagePopups::OpenStore)
        .Check([](const ManagePopups& c, ContentCheck& r) {
            // ShowPictureFrame switches the parent, not the image, so an image without one would
            // leave the frame out of its control.
            if (c.image && !c.image->object()->parent())
                r.Fail("image needs a parent object: its frame is what the picture layout shows");
        });
}
VEL_REGISTER(ManagePopups);

void ManagePopups::OnCreate() {
    // The claim decides which object stays; a losing copy must return before it is kept across
    // scenes.
    if (!i.Claim(this)) {
        Engine::Current().Destroy(object());
        return;
    }
    Engine::Current().KeepAcrossScenes(object());
}

// `caller` only names the failed call in the log. The result may be nullptr, and each ShowPopup
// form then returns without a sound.
ManagePopups* ManagePopups::Live(const char* caller) {
    ManagePopups* p = i.get();
    if (!p) Log::Error(std::string(caller) + ": no popup panel is registered");
    return p;
}

void ManagePopups::ShowPictureFrame(bool shown) {
    if (image && image->object()->parent()) image->object()->parent()->SetActive(shown);
}

void ManagePopups::ShowPopup(std::string_view headingText, std::string_view bodyText) {
    ManagePopups* p = Live("ShowPopup");
    if (!p) return;
    SetText(p->heading, headingText);
    SetText(p->body, bodyText);
    SetShown(p->popupPanel, true);
    SetShown(p->storeButton, false);
    AudioMangr::PlayPopupSound();
}

// With false as the last argument this does the same as the two-text form.
void ManagePopups::ShowPopup(std::string_view headingText, std::string_view bodyText, bool showStoreButton) {
    ManagePopups* p = Live("ShowPopup");
    if (!p) return;
    SetText(p->heading, headingText);
    SetText(p->body, bodyText);
    SetShown(p->popupPanel, true);
    SetShown(p->storeButton, showStoreButton);
    AudioMangr::PlayPopupSound();
}

void ManagePopups::ShowPopup(std::string_view headingText, std::string_view upperText,
                             std::string_view lowerText, std::shared_ptr<Sprite> sprite) {
    ManagePopups* p = Live("ShowPopup");
    if (!p) return;
    SetText(p->heading, headingText);
    SetText(p->upperBody, upperText);
    SetText(p->lowerBody, lowerText);
    SetShown(p->upperBody, true);
    SetShown(p->lowerBody, true);
    // The plain body gives way to the two texts; HidePopup shows it again.
    SetShown(p->body, false);
    SetShown(p->popupPanel, true);
    if (p->image) p->image->sprite = std::move(sprite);
    p->ShowPictureFrame(true);
    AudioMangr::PlayPopupSound();
}

// The store button and the layout also stay as the last popup left them.
void ManagePopups::ShowPopup(std::string_view bodyText) {
    ManagePopups* p = Live("ShowPopup");
    if (!p) return;
    SetText(p->body, bodyText);
    SetShown(p->popupPanel, true);
    AudioMangr::PlayPopupSound();
}

// Undoes what the picture form switched, whichever form was on show; after a plain popup these
// steps change nothing. The store button is left alone.
void ManagePopups::HidePopup() {
    SetShown(popupPanel, false);
    SetShown(upperBody, false);
    SetShown(lowerBody, false);
    SetShown(body, true);
    ShowPictureFrame(false);
    AudioMangr::PlayButtonSound();
}

void ManagePopups::OpenStore() {
    SetShown(popupPanel, false);
    // The qualifier is needed: a bare OpenStore() here would find this method and call itself
    // without end. The popup is already hidden when a failure is logged.
    if (!game::OpenStore()) Log::Error("ManagePopups: no store panel in this scene to open");
}

}  // namespace vel::game
