/*
 * Edits one line of text in the field that holds the world's focus. ActivateInputField takes the
 * focus, TypeText and HandleKey act only on its holder, and EndEdit gives it up and fires
 * onEndEdit. The caret counts characters while the string is stored as UTF-8 bytes, so each edit
 * converts positions through Utf8::PrefixBytes. BeforeLayout then pushes the text, caret and
 * placeholder state into the visible components.
 */
#include "platform/ui/InputField.h"

#include <cmath>

#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/ui/Text.h"
#include "platform/ui/Utf8.h"

namespace vel {
namespace {

// Kept per World, so at most one field in a world has the focus.
struct Focus : WorldPart {
    InputField* field = nullptr;
    std::vector<InputField*> enabled;  // every enabled field, for a device that opens its keyboard on a tap
};

InputField*& FocusedField() {
    return World::Current().Part<Focus>().field;
}

// Typed text without control characters (a pasted tab becomes a space).
std::string Printable(std::string_view s) {
    std::string out;
    for (char ch : s) {
        if (ch == '\t') ch = ' ';
        // The cast keeps UTF-8 bytes from 0x80 up, which a signed char would make negative and
        // drop.
        if (static_cast<unsigned char>(ch) < 0x20 || ch == 0x7F) continue;
        out += ch;
    }
    return out;
}

}  // namespace

VEL_REGISTER(InputField);

void InputField::Describe(Schema<InputField>& s) {
    s.Field("textComponent", &InputField::textComponent)
        .Field("placeholder", &InputField::placeholder)
        .Field("text", &InputField::text_)
        .Field("characterLimit", &InputField::characterLimit)
        .Field("interactable", &InputField::interactable)
        .Field("onValueChanged", &InputField::onValueChanged)
        .Field("onEndEdit", &InputField::onEndEdit)
        .Field("caretBlinkRate", &InputField::caretBlinkRate)
        .Field("caretWidth", &InputField::caretWidth)
        .Op("SetText", &InputField::SetText)
        .Op("ActivateInputField", &InputField::ActivateInputField);
}

InputField* InputField::Focused() {
    return FocusedField();
}

const std::vector<InputField*>& InputField::Enabled() {
    return World::Current().Part<Focus>().enabled;
}

void InputField::OnEnable() {
    World::Current().Part<Focus>().enabled.push_back(this);
}

std::string InputField::Limited(std::string_view text) const {
    std::string clean = Printable(Utf8::Sanitize(text));
    // The limit counts characters, not bytes, and zero or less means no limit.
    if (characterLimit > 0) clean.resize(Utf8::PrefixBytes(clean, static_cast<size_t>(characterLimit)));
    return clean;
}

void InputField::SetTextWithoutNotify(const std::string& text) {
    text_ = Limited(text);
    caret_ = Utf8::Length(text_);
}

void InputField::SetText(const std::string& text) {
    std::string before = text_;
    SetTextWithoutNotify(text);
    // Compared after cleaning: with a limit of 3, setting "abcd" over "abc" fires nothing.
    if (text_ != before) onValueChanged.Invoke();
}

void InputField::ActivateInputField() {
    if (!interactable || !IsActiveAndEnabled() || FocusedField() == this) return;
    // The old field must end first, because EndEdit does nothing for a field that has lost the
    // focus.
    if (FocusedField()) FocusedField()->EndEdit();
    FocusedField() = this;
    caret_ = Utf8::Length(text_);
    focusedAt_ = Time::RealNow();
}

void InputField::EndEdit() {
    if (FocusedField() != this) return;
    // Cleared before the event, so a listener that disables this field cannot fire onEndEdit a
    // second time.
    FocusedField() = nullptr;
    onEndEdit.Invoke();
}

void InputField::OnPointerClick(const PointerEventData&) {
    ActivateInputField();
}

void InputField::TypeText(std::string_view typed) {
    if (FocusedField() != this) return;
    std::string clean = Utf8::Sanitize(typed);
    // A line feed ends the edit like Return; what follows it is not typed into this field.
    size_t lf = clean.find_first_of("\r\n");
    bool ends = lf != std::string::npos;
    std::string insert = Printable(ends ? std::string_view(clean).substr(0, lf) : std::string_view(clean));
    if (characterLimit > 0) {
        // The min stops the unsigned subtraction from wrapping: 7 characters under a limit of 5
        // leave room for 0.
        size_t room = static_cast<size_t>(characterLimit) -
                      std::min(Utf8::Length(text_), static_cast<size_t>(characterLimit));
        insert.resize(Utf8::PrefixBytes(insert, room));
    }
    if (!insert.empty()) {
        // With "éa" and the caret at 1, the insertion goes in at byte 2, after both bytes of é.
        text_.insert(Utf8::PrefixBytes(text_, caret_), insert);
        caret_ += Utf8::Length(insert);
        focusedAt_ = Time::RealNow();
        onValueChanged.Invoke();
    }
    // Typing "ab\ncd" inserts "ab", reports the change, then ends the edit.
    if (ends) EndEdit();
}

void InputField::HandleKey(Key key) {
    if (FocusedField() != this) return;
    size_t length = Utf8::Length(text_);
    // Restarts the blink, so the caret shows right after a key.
    focusedAt_ = Time::RealNow();
    switch (key) {
        case Key::Backspace:
            if (caret_ > 0) {
                // For "aé" with the caret at 2, this erases bytes 1 to 3, the whole é.
                size_t from = Utf8::PrefixBytes(text_, caret_ - 1), to = Utf8::PrefixBytes(text_, caret_);
                text_.erase(from, to - from);
                --caret_;
                onValueChanged.Invoke();
            }
            break;
        case Key::Delete:
            if (caret_ < length) {
                size_t from = Utf8::PrefixBytes(text_, caret_), to = Utf8::PrefixBytes(text_, caret_ + 1);
                text_.erase(from, to - from);
                onValueChanged.Invoke();
            }
            break;
        case Key::Left:
            if (caret_ > 0) --caret_;
            break;
        case Key::Right:
            if (caret_ < length) ++caret_;
            break;
        case Key::Home:
            caret_ = 0;
            break;
        case Key::End:
            caret_ = length;
            break;
        case Key::Return:
        case Key::Escape:
            EndEdit();
            break;
        case Key::Undo:
        case Key::Redo:
            break;  // a field keeps no history of its own
    }
}

bool InputField::CaretVisible() const {
    if (FocusedField() != this) return false;
    if (caretBlinkRate <= 0) return true;
    double period = 1.0 / caretBlinkRate;
    // Lit for the first half of each period: a rate of 2 gives 0.25 s on, 0.25 s off.
    return std::fmod(Time::RealNow() - focusedAt_, period) < period * 0.5;
}

void InputField::BeforeLayout() {
    if (Text* t = textComponent.get()) {
        t->SetPlainText(text_);
        // The caret goes over as a character index, with -1 for hidden.
        t->SetCaret(CaretVisible() ? static_cast<int>(caret_) : -1, caretWidth);
    }
    if (Text* p = placeholder.get()) p->SetEnabled(text_.empty());
}

void InputField::OnDisable() {
    // Disabling a focused field counts as finishing the edit, so onEndEdit fires.
    EndEdit();
    std::erase(World::Current().Part<Focus>().enabled, this);
}

void InputField::OnDestroy() {
    // Drops the focus without firing onEndEdit, so no pointer to the destroyed field stays behind.
    if (FocusedField() == this) FocusedField() = nullptr;
    std::erase(World::Current().Part<Focus>().enabled, this);
}

void InputField::Inspect(StateReport& out) const {
    out.Set("text", text_);
    out.Set("focused", FocusedField() == this);
}

}  // namespace vel
