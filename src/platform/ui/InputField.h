#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/input/Input.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/UiLayoutHook.h"

namespace vel {

class Text;

// A one-line text field. A tap focuses it; typed text goes in at the caret, Backspace and Delete
// remove whole characters (all bytes of one), Left, Right, Home and End move the caret; Return, a
// tap elsewhere, or hiding the field ends the edit. The text is shown in textComponent exactly as
// typed (markup characters too); the placeholder shows while the text is empty. characterLimit (0: no
// limit) counts characters, not bytes. onValueChanged follows every change of the text, by typing or
// by SetText; onEndEdit follows the end of an edit.
class InputField : public Component, public PointerHandler, public UiLayoutHook {
  public:
    static void Describe(Schema<InputField>& s);

    Ref<Text> textComponent;
    Ref<Text> placeholder;
    int characterLimit = 0;
    bool interactable = true;
    Event onValueChanged;
    Event onEndEdit;
    float caretBlinkRate = 0.85f;  // blinks per second
    float caretWidth = 3;          // canvas units

    const std::string& text() const { return text_; }
    void SetText(const std::string& text);
    void SetTextWithoutNotify(const std::string& text);
    size_t caretPosition() const { return caret_; }

    bool isFocused() const { return Focused() == this; }
    void ActivateInputField();
    // Ends the edit (and calls onEndEdit) if the field is focused.
    void EndEdit();
    // The field that typing goes to, if any.
    static InputField* Focused();
    // Every enabled field of the current engine.
    static const std::vector<InputField*>& Enabled();

    // From the input system, while focused.
    void TypeText(std::string_view typed);
    void HandleKey(Key key);

    unsigned HandledPointerEvents() const override { return kDown | kClick; }
    void OnPointerClick(const PointerEventData&) override;
    // Shows the text (or the placeholder) and the caret.
    void BeforeLayout() override;
    void OnCreate() override { SetTextWithoutNotify(text_); }
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Inspect(StateReport& out) const override;

  private:
    std::string Limited(std::string_view text) const;
    bool CaretVisible() const;

    std::string text_;
    size_t caret_ = 0;  // characters before the caret
    double focusedAt_ = 0;
};

}  // namespace vel
