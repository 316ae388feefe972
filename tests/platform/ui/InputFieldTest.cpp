/*
 * Feeds taps, text and keys to a single input field and checks its text, focus, caret and events.
 * The fixture wires the field to one Text for the value and another for the placeholder, and logs
 * value changes and ended edits. A test first taps the field to focus it, then types. Which of the
 * two texts is visible is read after a layout pass.
 */
#include "UiTestScene.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

namespace vel::test {
namespace {

class InputFieldTest : public UiTestScene {
  protected:
    // The field covers x 240 to 840 and y 910 to 1010, so a tap at the centre hits it. The second
    // image sits 600 above the centre, at screen y 260 to 460, and gives a tap at (540, 360)
    // something else to land on.
    void SetUp() override {
        UiTestScene::SetUp();
        SceneObject* o = ImageBox("Name", nullptr, {0, 0}, {600, 100});
        field = o->AddComponent<InputField>();
        shown = Box("Text", o, {0, 0}, {580, 90})->AddComponent<Text>();
        hint = Box("Placeholder", o, {0, 0}, {580, 90})->AddComponent<Text>();
        hint->text = "Enter your name";
        field->textComponent = shown;
        field->placeholder = hint;
        // Each report logs the whole text at that moment, so the tests can check both how many
        // changes were reported and in what order.
        field->onValueChanged.AddListener([this] { changes.push_back(field->text()); });
        field->onEndEdit.AddListener([this] { ++ends; });
        ImageBox("Elsewhere", nullptr, {0, 600}, {200, 200});
    }
    void Type(const std::string& s) {
        Input::InjectText(s);
        Step();
    }
    void Press(Key k) {
        Input::InjectKey(k);
        Step();
    }

    InputField* field = nullptr;
    Text* shown = nullptr;
    Text* hint = nullptr;
    std::vector<std::string> changes;
    int ends = 0;
};

TEST_F(InputFieldTest, TypingNeedsFocusAndKeepsToTheLimitInCharacters) {
    Type("ignored");
    EXPECT_EQ(field->text(), "");
    Tap({540, 960});
    ASSERT_TRUE(field->isFocused());

    field->characterLimit = 5;
    Type("h\xC3\xA9l");                            // hél
    Type("\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E");  // 日本語: only two fit
    EXPECT_EQ(field->text(), "h\xC3\xA9l\xE6\x97\xA5\xE6\x9C\xAC");
    // The limit and the caret count characters: these five take 1 + 2 + 1 + 3 + 3 = 10 bytes.
    EXPECT_EQ(field->caretPosition(), 5u);
    Type("x");  // full: nothing changes, nothing is reported
    Press(Key::Backspace);
    Press(Key::Backspace);
    Press(Key::Backspace);
    EXPECT_EQ(field->text(), "h\xC3\xA9");
    Press(Key::Backspace);
    EXPECT_EQ(field->text(), "h");
    EXPECT_EQ(changes, (std::vector<std::string>{"h\xC3\xA9l", "h\xC3\xA9l\xE6\x97\xA5\xE6\x9C\xAC",
                                                 "h\xC3\xA9l\xE6\x97\xA5", "h\xC3\xA9l", "h\xC3\xA9", "h"}));
    // Caret moves: typing goes in at the caret, Delete takes the character after it.
    Press(Key::Home);
    Type("a");
    EXPECT_EQ(field->text(), "ah");
    Press(Key::Delete);
    EXPECT_EQ(field->text(), "a");
    Press(Key::Backspace);
    Press(Key::Backspace);  // nothing left: no change reported
    EXPECT_EQ(field->text(), "");
    // Six changes up to "h", then "ah", "a" and the empty text make nine; the refused "x" and the
    // last Backspace add none.
    EXPECT_EQ(changes.size(), 9u);
    EXPECT_EQ(ends, 0);
}

TEST_F(InputFieldTest, ShowsTypedTextLiterallyAndThePlaceholderWhenEmpty) {
    UiSystem::Layout();
    EXPECT_TRUE(hint->enabled());
    Tap({540, 960});
    // The 0xFF byte can't occur in UTF-8 and becomes U+FFFD, three bytes long. The tag has to show
    // as the characters typed, not turn the text bold.
    Type("<b>Ann\xFF");
    UiSystem::Layout();
    EXPECT_EQ(field->text(), "<b>Ann\xEF\xBF\xBD");  // invalid bytes are replaced as they arrive
    EXPECT_EQ(shown->ShownText(), "<b>Ann\xEF\xBF\xBD");
    EXPECT_FALSE(hint->enabled());
    field->SetText("");
    UiSystem::Layout();
    EXPECT_TRUE(hint->enabled());
}

TEST_F(InputFieldTest, EditEndsOnReturnOnATapElsewhereOrWhenHidden) {
    Tap({540, 960});
    // The line break acts as Return: it ends the edit, so the characters after it find no focused
    // field and are dropped.
    Type("Mia\nignored");
    EXPECT_EQ(field->text(), "Mia");
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ends, 1);

    Tap({540, 960});
    Tap({540, 360});  // the other image
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ends, 2);

    Tap({540, 960});
    Tap({540, 960});  // tapping the focused field again keeps the edit going
    EXPECT_TRUE(field->isFocused());
    // Hiding the focused field ends its edit, which counts as the third end, and leaves no field
    // focused that could still take keys.
    field->object()->SetActive(false);
    EXPECT_EQ(InputField::Focused(), nullptr);
    EXPECT_EQ(ends, 3);

    // Not interactable: a tap does not focus it.
    field->object()->SetActive(true);
    field->interactable = false;
    Tap({540, 960});
    EXPECT_FALSE(field->isFocused());
}

}  // namespace
}  // namespace vel::test
