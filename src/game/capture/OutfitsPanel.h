#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/capture/LookCode.h"
#include "game/capture/OutfitStore.h"
#include "platform/core/Component.h"

namespace vel {
class Button;
class Canvas;
class InputField;
class Sprite;
class Text;
class UiImage;
}  // namespace vel

namespace vel::game {

class MainGameScript;

// The saved outfits: twelve slots with thumbnails, each with its look code. In a dress-up scene the
// player saves the look she wears into the chosen slot (its thumbnail is the character as the screen
// shows her, without the controls), wears a saved outfit in one tap, copies a slot's code, and types a
// friend's code to wear that look. In the menu's gallery the same panel lists the outfits and their
// codes.
//
// Wearing, from a slot or a code, puts each item on as one step the player can undo; an item locked
// under this scene stays as she had it, and the popup names what was left out. A code that does not
// read says why in the panel and changes nothing; no code unlocks anything.
class OutfitsPanel : public Component {
  public:
    static void Describe(Schema<OutfitsPanel>& s);

    Ref<SceneObject> panel;                   // shown by Open, hidden by Close
    std::vector<Ref<UiImage>> slotPictures;   // twelve; the thumbnail, or the empty picture
    std::vector<Ref<Text>> slotLabels;        // twelve; the slot's number, or emptySlotText
    std::vector<Ref<SceneObject>> slotMarks;  // twelve; shown on the chosen slot
    std::shared_ptr<Sprite> emptyPicture;
    Ref<Text> codeText;                              // the chosen slot's code
    Ref<Text> messageText;                           // what the last action did
    Ref<InputField> codeField;                       // a dress-up scene's: where a code is typed (optional)
    Ref<Button> saveButton, wearButton, copyButton;  // interactable only while they would act (optional)
    // The canvases the thumbnail leaves out (the controls); they stop drawing for its frame, nothing on
    // them is hidden, so lists keep their scroll and panels their state.
    std::vector<Ref<Canvas>> hideForThumbnail;
    int32_t thumbnailSide = 240;

    // The texts ("{n}" the slot's number, "{code}" a code, "{items}" the categories left out).
    std::string emptySlotText, noCodeText, savedText, saveFailedText, copiedText, notCopiedText;
    std::string skippedHeading, skippedText, unreadableText;
    std::string replaceText;                 // a save over a kept outfit asks for a second press first
    std::vector<std::string> refusalTexts;   // for an empty, long, odd, mistyped, foreign, unknown code
    std::vector<std::string> categoryNames;  // the eleven categories, as the player calls them

    void OnStart() override;
    void Inspect(StateReport& out) const override;

    void Open();
    void Close();
    void Select(int slot);
    void SaveOutfit();
    void WearOutfit();
    void CopyCode();
    void WearCode();

    const OutfitStore& store() const { return store_; }

  private:
    static void DescribeTexts(Schema<OutfitsPanel>& s);
    Routine SaveRoutine(int slot, std::string code);
    // Wears the look of `code`, leaving the categories locked here as they are; false, saying why (a
    // typed code's reason, or unreadableText for a kept outfit), when the code does not read.
    bool Wear(const std::string& code, bool typed);
    void Refresh();
    void Say(const std::string& text);

    OutfitStore store_;
    std::vector<std::shared_ptr<Sprite>> thumbnails_;
    int selected_ = 0;
    bool chosen_ = false;  // the player tapped a slot in this scene
    int replacing_ = -1;   // the slot a second press of "Save outfit" puts the look in
    // Why the list could not be read while it is still there (no permission, not a file): saves are
    // refused rather than replacing outfits that could not be read.
    std::string unreadable_;
    void Load();
    bool saving_ = false;
};

}  // namespace vel::game
