#pragma once

#include <memory>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/EngineRef.h"

namespace vel {
class Sprite;
class Text;
class UiImage;
}  // namespace vel

namespace vel::game {

// The game's one message box, filled and shown from anywhere through the static ShowPopup forms.
// The first instance survives scene changes; a copy in a later scene removes itself.
//
// The panel has two layouts: the plain one (heading and body) and the picture one (heading, an upper
// and a lower text and a picture). Only HidePopup returns it to the plain layout.
class ManagePopups : public Component {
  public:
    static void Describe(Schema<ManagePopups>& s);

    Ref<SceneObject> popupPanel;
    Ref<Text> heading;
    Ref<Text> body;
    Ref<Text> upperBody;
    Ref<Text> lowerBody;
    Ref<UiImage> image;            // its parent object is the picture's frame, shown and hidden
    Ref<SceneObject> storeButton;  // may be left unset; only the heading-and-body form allows that

    void OnCreate() override;

    // Heading and body, the store button hidden.
    static void ShowPopup(std::string_view headingText, std::string_view bodyText);
    // Heading and body, the store button shown or hidden.
    static void ShowPopup(std::string_view headingText, std::string_view bodyText, bool showStoreButton);
    // The picture layout: heading, upper and lower texts and a picture; the store button untouched.
    static void ShowPopup(std::string_view headingText, std::string_view upperText,
                          std::string_view lowerText, std::shared_ptr<Sprite> sprite);
    // The body alone, under whatever heading the panel last had.
    static void ShowPopup(std::string_view bodyText);
    // A text third argument would quietly choose the store-button form.
    static void ShowPopup(std::string_view, std::string_view, const char*) = delete;

    // Bound to the popup's close button: hides it and restores the plain layout.
    void HidePopup();
    // Bound to the store button: hides the popup and opens the store panel.
    void OpenStore();

    // The live service, or nullptr.
    static ManagePopups* Instance() { return i.get(); }

  private:
    // The live service; logs an error when there is none.
    static ManagePopups* Live(const char* caller);
    void ShowPictureFrame(bool shown);

    static inline EngineRef<ManagePopups> i;
};

}  // namespace vel::game
