/*
 * Fills one shared popup panel with the caller's texts and shows it, in a plain layout (heading
 * and body) or a picture layout (heading, upper and lower text, framed image). The ShowPopup forms
 * find the panel through Live, so callers need no reference to it. Each form sets its texts before
 * it activates the panel and plays the popup sound last. The layout is state kept between calls:
 * the picture form switches it over and HidePopup switches it back.
 */
#include "game/ui/ManagePopups.h"

#include <string>

#include "game/ui/AudioMangr.h"
#include "game/ui/StoreMangr.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

namespace vel::game {

namespace {
void SetText(const Ref<Text>& label, std::string_view text) {
    // Popups show the texts exactly as given, typed player names included.
    if (label) label->SetPlainText(text);
}
// The label is a component, so its owning object is what gets switched. An unset label is skipped.
void Show(const Ref<Text>& label, bool shown) {
    if (label) label->object()->SetActive(shown);
}
void Show(const Ref<SceneObject>& o, bool shown) {
    if (o) o->SetActive(shown);
}
}  // namespace

void ManagePopups::Describe(Schema<ManagePopups>& s) {
    s.Field("popupPanel", &ManagePopups::popupPanel)
        .Field("heading", &ManagePopups::heading)
        .Field("body", &ManagePopups::body)
        .Field("upperBody", &ManagePopups::upperBody)
        .Field("lowerBody", &ManagePopups::lowerBody)
        .Field("image", &ManagePopups::image)
        .Field("storeButton", &ManagePopups::storeButton)
        .Op("HidePopup", &ManagePopups::HidePopup)
        .Op("OpenStore", &ManagePopups::OpenStore)
        .Check([](const ManagePopups& c, ContentCheck& r) {
            // Fields are checked here instead of being marked Required(), and the loop reports
            // each missing part rather than stopping at the first. storeButton is not in the list:
            // it may stay unset, since Show skips a null reference.
            const std::pair<const char*, bool> parts[] = {
                {"popupPanel", c.popupPanel != nullptr},
                {"heading", c.heading != nullptr},
                {"body", c.body != nullptr},
                {"upperBody", c.upperBody != nullptr},
                {"lowerBody", c.lowerBody != nullptr},
                {"image", c.image != nullptr},
            };
            for (const auto& [name, set] : parts) {
                if (!set) r.Fail(std::string(name) + " is not set");
            }
            // An unset image is already reported above, so only a set one is asked for its parent.
            if (c.image && !c.image->object()->parent())
                r.Fail("image needs a parent object: its frame is what the picture layout shows");
        });
}
VEL_REGISTER(ManagePopups);

// A second panel destroys its own object and returns before it registers, so the earlier panel
// stays the one that Live hands out.
void ManagePopups::OnCreate() {
    if (i != nullptr && i.get() != this) {
        Engine::Current().Destroy(object());
        return;
    }
    i = this;
    KeepAcrossScenes(object());
}

// Null means no panel is registered. The error is already logged under `caller`, so the caller
// only has to return.
ManagePopups* ManagePopups::Live(const char* caller) {
    ManagePopups* p = i.get();
    if (!p) Log::Error(std::string(caller) + ": no popup panel is registered");
    return p;
}

// Switches the image's parent rather than the image, so the frame around the picture comes and
// goes with it.
void ManagePopups::ShowPictureFrame(bool shown) {
    if (image && image->object()->parent()) image->object()->parent()->SetActive(shown);
}

void ManagePopups::ShowPopup(std::string_view headingText, std::string_view bodyText) {
    ManagePopups* p = Live("ShowPopup");
    if (!p) return;
    SetText(p->heading, headingText);
    SetText(p->body, bodyText);
    Show(p->popupPanel, true);
    // Hidden explicitly because an earlier popup may have left it showing, for example one opened
    // with showStoreButton true.
    Show(p->storeButton, false);
    AudioMangr::PlayPopupSound();
}

void ManagePopups::ShowPopup(std::string_view headingText, std::string_view bodyText, bool showStoreButton) {
    ManagePopups* p = Live("ShowPopup");
    if (!p) return;
    SetText(p->heading, headingText);
    SetText(p->body, bodyText);
    Show(p->popupPanel, true);
    Show(p->storeButton, showStoreButton);
    AudioMangr::PlayPopupSound();
}

// The plain body gives way to the two text blocks and the framed picture. HidePopup undoes this,
// and the plain forms count on that, because they set the body's text without activating it.
void ManagePopups::ShowPopup(std::string_view headingText, std::string_view upperText,
                             std::string_view lowerText, std::shared_ptr<Sprite> sprite) {
    ManagePopups* p = Live("ShowPopup");
    if (!p) return;
    SetText(p->heading, headingText);
    SetText(p->upperBody, upperText);
    SetText(p->lowerBody, lowerText);
    Show(p->upperBody, true);
    Show(p->lowerBody, true);
    Show(p->body, false);
    Show(p->popupPanel, true);
    // Assigned even when `sprite` is null, so a picture from an earlier popup is not kept.
    if (p->image) p->image->sprite = std::move(sprite);
    p->ShowPictureFrame(true);
    AudioMangr::PlayPopupSound();
}

// Changes the body text alone; the heading and the store button stay as they were.
void ManagePopups::ShowPopup(std::string_view bodyText) {
    ManagePopups* p = Live("ShowPopup");
    if (!p) return;
    SetText(p->body, bodyText);
    Show(p->popupPanel, true);
    AudioMangr::PlayPopupSound();
}

void ManagePopups::HidePopup() {
    Show(popupPanel, false);
    Show(upperBody, false);
    Show(lowerBody, false);
    Show(body, true);
    ShowPictureFrame(false);
    AudioMangr::PlayButtonSound();
}

// Closes the popup before the store comes up. No button sound is played here, since ShowStorePanel
// plays the popup sound when it has a panel to show.
void ManagePopups::OpenStore() {
    Show(popupPanel, false);
    StoreMangr::ShowStorePanel();
}

}  // namespace vel::game
