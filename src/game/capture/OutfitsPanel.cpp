/*
 * Drives the outfit slots on screen over an OutfitStore: it lists them, saves the worn look with a
 * picture of it, wears a look from a slot or a typed code, and copies codes. Open reads the list
 * and its pictures, Select sets the slot that saving, wearing and copying use, and Refresh redraws
 * the widgets from that state. A save runs over several frames, during which saving_ holds off
 * another save and any wearing. Both ways of wearing go through Wear, which needs a running
 * MainGameScript; without one the panel can still list and copy.
 */
#include "game/capture/OutfitsPanel.h"

#include <string>
#include <string_view>

#include "game/dressup/LookAccess.h"
#include "game/dressup/LookHistory.h"
#include "game/dressup/MainGameScript.h"
#include "game/services/AudioMangr.h"
#include "game/services/ManagePopups.h"
#include "platform/core/Image.h"
#include "platform/core/Log.h"
#include "platform/core/Shown.h"
#include "platform/device/Clipboard.h"
#include "platform/io/Files.h"
#include "platform/io/Png.h"
#include "platform/io/PngThumbnail.h"
#include "platform/render/Draw.h"
#include "platform/render/ScreenCapture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

namespace vel::game {

namespace {
using P = OutfitsPanel;
constexpr const char* kCapture = "outfit-capture.tmp";  // the whole screen, before it is made small

// The search goes on after the inserted value, so a value that itself contains the key is not
// filled again and the loop ends. Fill("Slot {n}", "{n}", "3") gives "Slot 3".
std::string Fill(std::string text, std::string_view key, const std::string& value) {
    for (size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + value.size()))
        text.replace(at, key.size(), value);
    return text;
}
}  // namespace

void OutfitsPanel::Describe(Schema<OutfitsPanel>& s) {
    s.Field("panel", &P::panel)
        .Required()
        .Field("slotPictures", &P::slotPictures)
        .Required()
        .Field("slotLabels", &P::slotLabels)
        .Required()
        .Field("slotMarks", &P::slotMarks)
        .Required()
        .Field("emptyPicture", &P::emptyPicture)
        .Field("codeText", &P::codeText)
        .Required()
        .Field("messageText", &P::messageText)
        .Required()
        .Field("codeField", &P::codeField)
        .Field("saveButton", &P::saveButton)
        .Field("wearButton", &P::wearButton)
        .Field("copyButton", &P::copyButton)
        .Field("hideForThumbnail", &P::hideForThumbnail)
        .Field("thumbnailSide", &P::thumbnailSide)
        .Op("Open", &P::Open)
        .Op("Close", &P::Close)
        .Op("Select", &P::Select)
        .Op("SaveOutfit", &P::SaveOutfit)
        .Op("WearOutfit", &P::WearOutfit)
        .Op("CopyCode", &P::CopyCode)
        .Op("WearCode", &P::WearCode)
        .Check([](const P& c, ContentCheck& r) {
            // The three lists are read by slot index, so entry k of each must belong to the same
            // slot.
            const size_t n = OutfitStore::kSlots;
            if (c.slotPictures.size() != n || c.slotLabels.size() != n || c.slotMarks.size() != n)
                r.Fail("slotPictures, slotLabels and slotMarks must each hold one entry per slot (12)");
            if (c.thumbnailSide < 32 || c.thumbnailSide > 1024) r.Fail("thumbnailSide must be 32 to 1024");
        });
    DescribeTexts(s);
}
VEL_REGISTER(OutfitsPanel);

void OutfitsPanel::DescribeTexts(Schema<OutfitsPanel>& s) {
    s.Field("emptySlotText", &P::emptySlotText)
        .Required()
        .Field("noCodeText", &P::noCodeText)
        .Required()
        .Field("savedText", &P::savedText)
        .Field("saveFailedText", &P::saveFailedText)
        .Field("copiedText", &P::copiedText)
        .Required()
        .Field("notCopiedText", &P::notCopiedText)
        .Required()
        .Field("skippedHeading", &P::skippedHeading)
        .Field("skippedText", &P::skippedText)
        .Field("unreadableText", &P::unreadableText)
        .Required()
        .Field("replaceText", &P::replaceText)
        .Field("refusalTexts", &P::refusalTexts)
        .Field("categoryNames", &P::categoryNames)
        .Check([](const P& c, ContentCheck& r) {
            // One of these controls is enough to make it a dress-up panel; a panel that only lists
            // and copies may leave the texts below empty.
            const bool dressUp = c.saveButton || c.wearButton || c.codeField;
            if (!dressUp) return;
            if (c.savedText.empty() || c.saveFailedText.empty() || c.skippedHeading.empty() ||
                c.replaceText.empty())
                r.Fail(
                    "a panel that saves and wears needs savedText, saveFailedText, skippedHeading and "
                    "replaceText");
            if (c.skippedText.find("{items}") == std::string::npos)
                r.Fail("skippedText must name what was left out ({items})");
            // The order matters as well as the number: Wear picks the text by the refusal's
            // position.
            if (c.refusalTexts.size() != 6)
                r.Fail(
                    "refusalTexts: one text for each refusal of a code (6: empty, length, character, "
                    "check, foreign, item)");
            if (c.categoryNames.size() != WardrobeCategories().size())
                r.Fail("categoryNames: one name per category of the wardrobe (" +
                       std::to_string(WardrobeCategories().size()) + ")");
        });
}

// A damaged list that was moved aside is no longer there under its own name, so unreadable_ stays
// empty and a save may start a new list. One that could not be read or moved is still there, and
// its reason makes SaveOutfit refuse.
void OutfitsPanel::Load() {
    std::string error;
    unreadable_.clear();
    if (store_.Load(error)) return;
    Log::Error("outfits: " + error);
    if (Files::Exists(OutfitStore::kFile)) unreadable_ = error;
}

void OutfitsPanel::OnStart() {
    Load();
    Refresh();
}

void OutfitsPanel::Open() {
    AudioMangr::PlayButtonSound();
    // Read again: the other scene may have saved since this one started.
    Load();
    std::string error;
    // Always one entry per slot while the panel is open; a missing or undecodable picture stays
    // null and Refresh falls back to emptyPicture. SaveRoutine takes this size as the sign that
    // the pictures are loaded.
    thumbnails_.assign(OutfitStore::kSlots, nullptr);
    for (int i = 0; i < OutfitStore::kSlots; ++i) {
        const std::string& name = store_.slot(i).thumbnail;
        if (name.empty() || !Files::Exists(name)) continue;
        Image image;
        if (PngThumbnail::DecodeFile(Files::PathOf(name), thumbnailSide, image, error))
            thumbnails_[static_cast<size_t>(i)] =
                Sprite::FromWholeImage(std::move(image), {0.0f, 0.0f}, 1.0f);
        else
            Log::Error("outfits: thumbnail " + name + ": " + error);
    }
    Say("");
    // A first press made before the panel was reopened no longer counts towards replacing an
    // outfit.
    replacing_ = -1;
    SetShown(panel, true);
    Refresh();
}

// Wear calls this too, perhaps with the panel already hidden, so the sound depends on the panel
// being shown.
void OutfitsPanel::Close() {
    if (panel && panel->activeSelf()) AudioMangr::PlayButtonSound();
    SetShown(panel, false);
    thumbnails_.clear();  // the pictures go with the panel
}

// The other methods index the store with selected_ unchecked; refusing anything outside 0 to 11
// here keeps that valid. A new choice also cancels a pending replacement.
void OutfitsPanel::Select(int slot) {
    if (slot < 0 || slot >= OutfitStore::kSlots) return;
    AudioMangr::PlayButtonSound();
    selected_ = slot;
    chosen_ = true;
    replacing_ = -1;
    Say("");
    Refresh();
}

// Rebuilds every widget from the store, the pictures and the selection, so it must be called after
// any of them or saving_ changes. It also runs before Open and can run after Close, when
// thumbnails_ is empty, hence the size tests.
void OutfitsPanel::Refresh() {
    for (int i = 0; i < OutfitStore::kSlots; ++i) {
        const auto k = static_cast<size_t>(i);
        const bool saved = !store_.slot(i).empty();
        if (k < slotPictures.size() && slotPictures[k]) {
            std::shared_ptr<Sprite> picture = k < thumbnails_.size() ? thumbnails_[k] : nullptr;
            if (!picture) picture = emptyPicture;
            // A slot without a picture shows its card alone.
            slotPictures[k]->sprite = picture;
            SetShown(slotPictures[k]->object(), picture != nullptr);
        }
        if (k < slotLabels.size() && slotLabels[k])
            slotLabels[k]->SetPlainText(saved ? std::to_string(i + 1) : emptySlotText);
        // Marked once she chose it, or while it keeps an outfit: a list with nothing in it marks
        // nothing (a save then goes into the first slot, which it marks).
        if (k < slotMarks.size()) SetShown(slotMarks[k], i == selected_ && (chosen_ || saved));
    }
    const OutfitStore::Slot& chosen = store_.slot(selected_);
    if (codeText) codeText->SetPlainText(chosen.empty() ? noCodeText : chosen.code);
    // Saving and wearing need a dress-up scene and no save under way; copying needs only a filled
    // slot.
    const bool dressing = MainGameScript::instance != nullptr && !saving_;
    if (saveButton) saveButton->SetInteractable(dressing);
    if (wearButton) wearButton->SetInteractable(dressing && !chosen.empty());
    if (copyButton) copyButton->SetInteractable(!chosen.empty());
}

void OutfitsPanel::Say(const std::string& text) {
    if (messageText) messageText->SetPlainText(text);
}

void OutfitsPanel::SaveOutfit() {
    MainGameScript* game = MainGameScript::instance.get();
    if (!game || saving_) return;
    AudioMangr::PlayButtonSound();
    if (!unreadable_.empty()) {
        Say(Fill(saveFailedText, "{why}", unreadable_));
        return;
    }
    // A kept outfit is replaced only on a second press: one tap never loses it.
    if (!store_.slot(selected_).empty() && replacing_ != selected_) {
        // With slot index 4 filled, the first press stores 4 and asks about slot 5; a second press
        // finds 4 already stored and goes on to save.
        replacing_ = selected_;
        Say(Fill(replaceText, "{n}", std::to_string(selected_ + 1)));
        return;
    }
    replacing_ = -1;
    // The look is encoded at the press, so the saved code is what was worn then, whatever happens
    // in the frames the capture takes.
    StartRoutine(SaveRoutine(selected_, LookCode::Encode(game->CurrentLook())));
}

// Slot and code are passed by value because the routine outlives the call and selected_ may change
// while it waits. saving_ stays set to the end, so two saves never share the one capture file.
Routine OutfitsPanel::SaveRoutine(int slot, std::string code) {
    saving_ = true;
    Refresh();
    // Only canvases that were drawing are remembered, so one that was already off is not switched
    // on afterwards.
    std::vector<Ref<Canvas>> hidden;
    for (const Ref<Canvas>& canvas : hideForThumbnail) {
        if (!canvas || !canvas->enabled()) continue;
        hidden.push_back(canvas);
        canvas->SetEnabled(false);
    }
    co_await EndOfFrame{};
    // The frame just drawn shows the character without the controls: its reduced copy is the thumbnail.
    Files::Delete(kCapture);
    // With the old capture deleted first, a capture that cannot be written leaves no file, and the
    // test below fails instead of using an earlier screen.
    ScreenCapture::CaptureScreenshot(kCapture);
    co_await EndOfFrame{};
    // The controls return only after the second wait, which keeps them out of the captured frame.
    // Each reference is tested again because a canvas may have gone in between.
    for (const Ref<Canvas>& canvas : hidden) {
        if (canvas) canvas->SetEnabled(true);
    }

    std::string error;
    const std::string name = store_.NewThumbnailName(slot);
    Image image;
    // The chain stops at the first step that fails. The outfit is then still saved, with an empty
    // thumbnail name, since the code alone is enough to wear it.
    bool made = Files::Exists(kCapture) &&
                PngThumbnail::DecodeFile(Files::PathOf(kCapture), thumbnailSide, image, error) &&
                Png::EncodeFile(image, Files::PathOf(name), error);
    Files::Delete(kCapture);
    if (!made) Log::Error("outfits: no thumbnail for slot " + std::to_string(slot + 1) + ": " + error);
    // The list names the new thumbnail only once it is whole; the one it replaces goes only after.
    const OutfitStore before = store_;
    std::string replaced;
    store_.Put(slot, code, made ? name : std::string(), replaced);
    if (!store_.Save(error)) {
        // The slots go back to what they held before Put, and the new picture, which no slot names
        // now, is deleted. The replaced one has not been touched yet.
        store_ = before;
        if (made) Files::Delete(name);
        Say(Fill(saveFailedText, "{why}", error));
    } else {
        if (!replaced.empty()) Files::Delete(replaced);
        // Close may have emptied the list while the routine waited; indexing it then would run
        // past its end.
        if (thumbnails_.size() == OutfitStore::kSlots)
            thumbnails_[static_cast<size_t>(slot)] =
                made ? Sprite::FromWholeImage(std::move(image), {0.0f, 0.0f}, 1.0f) : nullptr;
        Say(Fill(savedText, "{n}", std::to_string(slot + 1)));
    }
    saving_ = false;
    Refresh();
}

// The code is decoded into a local Look, and nothing reaches the game before WearLook, so a
// refused code leaves her as she was.
bool OutfitsPanel::Wear(const std::string& code, bool typed) {
    MainGameScript* game = MainGameScript::instance.get();
    if (!game) return false;
    Look look;
    const LookCode::Refusal why = LookCode::Decode(code, CatalogueSizes(*game), look);
    if (why != LookCode::Refusal::None) {
        // None has no text, so the index is the reason's number less one: reason 1 reads
        // refusalTexts[0]. A number beyond the list falls back to unreadableText.
        const auto k = static_cast<size_t>(why) - 1;
        Say(typed && k < refusalTexts.size() ? refusalTexts[k] : unreadableText);
        return false;
    }
    // An item locked under this scene stays off: the category keeps what she wears, and its mark.
    const Look now = game->CurrentLook();
    std::string skipped;
    // Stops at the shorter of the two looks, because a locked category needs a piece in both. A
    // negative item passes without the lock test.
    for (size_t c = 0; c < look.pieces.size() && c < now.pieces.size(); ++c) {
        const int item = look.pieces[c].item;
        if (item < 0 || Wearable(*game, c, item)) continue;
        // If the code asks for a locked item 7 in category 2, the whole piece is taken from the
        // current look and the category's name joins the list for the popup.
        look.pieces[c] = now.pieces[c];
        if (!skipped.empty()) skipped += ", ";
        skipped +=
            c < categoryNames.size() ? categoryNames[c] : std::string(WardrobeCategories()[c].container);
    }
    if (!game->WearLook(look)) {
        Say(unreadableText);
        return false;
    }
    // Recorded only once WearLook has accepted the look, so a refused one adds nothing to the
    // history.
    LookHistory::Record();
    Close();
    if (!skipped.empty()) ManagePopups::ShowPopup(skippedHeading, Fill(skippedText, "{items}", skipped));
    return true;
}

// Plays no sound itself: Close does, when Wear succeeds with the panel shown.
void OutfitsPanel::WearOutfit() {
    const OutfitStore::Slot& chosen = store_.slot(selected_);
    if (chosen.empty() || saving_) return;
    if (!Wear(chosen.code, false))
        Log::Error("outfits: slot " + std::to_string(selected_ + 1) + " holds no look");
}

void OutfitsPanel::WearCode() {
    if (!codeField || saving_) return;
    AudioMangr::PlayButtonSound();
    // The field is cleared only on success; a refused code stays there to be corrected.
    if (Wear(codeField->text(), true)) codeField->SetText("");
}

void OutfitsPanel::CopyCode() {
    const OutfitStore::Slot& chosen = store_.slot(selected_);
    if (chosen.empty()) return;
    AudioMangr::PlayButtonSound();
    Clipboard* clipboard = Clipboard::Current();
    // Having no clipboard counts as a failed copy. Either text can carry the code, so the player
    // may still read it off the panel.
    const bool copied = clipboard && clipboard->Copy(chosen.code);
    Say(Fill(copied ? copiedText : notCopiedText, "{code}", chosen.code));
}

// "selected" counts from 0, while the panel's texts count slots from 1. "code" is empty for an
// empty slot.
void OutfitsPanel::Inspect(StateReport& out) const {
    out.Set("selected", static_cast<double>(selected_));
    out.Set("saved", static_cast<double>(store_.Count()));
    out.Set("saving", saving_);
    out.Set("code", store_.slot(selected_).code);
    out.Set("message", messageText ? messageText->text : std::string());
}

}  // namespace vel::game
