#include "UiTestScene.h"
#include "platform/ui/BackKey.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/ShortcutKey.h"

#include <SDL.h>

namespace vel::test {
namespace {

// A scene as content lays it out: a way back and an exit opener on the main canvas, a popup on a canvas
// drawn above it, and a second popup on the same canvas, later in it.
class BackKeyTest : public UiTestScene {
  protected:
    void SetUp() override {
        UiTestScene::SetUp();
        exit = Key("ExitButton", canvasObject, BackKey::kExit, {-300, 800});
        back = Key("BackButton", canvasObject, BackKey::kBack, {300, 800});
        popups = engine.CreateRoot("PopupCanvas");
        popups->AddComponent<Canvas>()->sortingOrder = 5;
        popups->AddComponent<RectTransform>();
        first = ImageBox("FirstPopup", popups, {0, 0}, {1080, 1920});  // with a veil over the screen
        Key("CloseButton", first, BackKey::kClose, {0, 0});
        second = Box("SecondPopup", popups, {0, 0}, {600, 600});
        Key("CloseButton", second, BackKey::kClose, {0, 0});
        first->SetActive(false);
        second->SetActive(false);
        UiSystem::Layout();
    }

    SceneObject* Key(const std::string& name, SceneObject* parent, int priority, Vec2 pos) {
        SceneObject* o = ImageBox(name, parent, pos, {200, 200});
        o->AddComponent<Button>()->onClick.AddListener([this, o] { pressed.push_back(o->Path()); });
        o->AddComponent<BackKey>()->priority = priority;
        return o;
    }

    // Escape as the window sends it; the path of what it pressed, or "" for nothing.
    std::string Escape() {
        pressed.clear();
        Input::InjectKey(vel::Key::Escape);
        Step();
        return pressed.empty() ? "" : pressed.back();
    }

    std::vector<std::string> pressed;
    SceneObject *exit = nullptr, *back = nullptr, *first = nullptr, *second = nullptr, *popups = nullptr;
};

TEST_F(BackKeyTest, ClosesWhatIsOpenThenGoesBackThenAsksToLeave) {
    struct Case {
        const char* what;
        bool first, second, back;
        std::string expected;
    } cases[] = {
        {"two popups open: the one drawn on top", true, true, true, "PopupCanvas/SecondPopup/CloseButton"},
        {"one popup open, over the scene's way back", true, false, true,
         "PopupCanvas/FirstPopup/CloseButton"},
        {"nothing open: the scene's way back", false, false, true, "Canvas/BackButton"},
        {"no way back either: the exit prompt", false, false, false, "Canvas/ExitButton"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        first->SetActive(c.first);
        second->SetActive(c.second);
        back->SetActive(c.back);
        EXPECT_EQ(Escape(), c.expected);
    }
}

TEST_F(BackKeyTest, HiddenOrDisabledButtonsAreNotPassedOver) {
    // A hidden canvas hides its buttons.
    first->SetActive(true);
    popups->GetComponent<Canvas>()->SetEnabled(false);
    EXPECT_EQ(Escape(), "Canvas/BackButton");
    popups->GetComponent<Canvas>()->SetEnabled(true);
    // An open popup whose close cannot be pressed just now keeps the back button from reaching the scene
    // beneath it.
    first->GetComponentInChildren<Button>()->interactable = false;
    EXPECT_EQ(Escape(), "");
    // With nothing marked on screen, the back button does nothing.
    first->SetActive(false);
    back->SetActive(false);
    exit->SetActive(false);
    EXPECT_EQ(Escape(), "");
    EXPECT_EQ(BackKey::Topmost(), nullptr);
}

TEST_F(BackKeyTest, AFieldBeingEditedTakesEscapeFirst) {
    SceneObject* f = ImageBox("Name", nullptr, {0, -400}, {600, 120});
    auto* field = f->AddComponent<InputField>();
    UiSystem::Layout();
    Tap(Centre(f));
    ASSERT_EQ(InputField::Focused(), field);
    EXPECT_EQ(Escape(), "");
    EXPECT_EQ(InputField::Focused(), nullptr);
    EXPECT_EQ(Escape(), "Canvas/BackButton");
}

// The window's Ctrl+Z and Ctrl+Shift+Z press the buttons marked for them, as SDL hands the keys over;
// not under an open popup, not while a field is edited, and not a button that cannot be pressed.
TEST_F(BackKeyTest, TheWindowsUndoAndRedoKeysPressTheirMarkedButtons) {
    auto mark = [this](const char* name, vel::Key key, Vec2 at) {
        SceneObject* o = ImageBox(name, canvasObject, at, {120, 120});
        o->AddComponent<Button>()->onClick.AddListener([this, o] { pressed.push_back(o->Path()); });
        o->AddComponent<ShortcutKey>()->key = key;
        return o;
    };
    SceneObject* undo = mark("UndoButton", vel::Key::Undo, {-100, 600});
    mark("RedoButton", vel::Key::Redo, {100, 600});
    UiSystem::Layout();
    auto press = [this](SDL_Keycode key, Uint16 mod) {
        pressed.clear();
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = key;
        e.key.keysym.mod = mod;
        input.HandleSdlEvent(e);
        Step();
        return pressed.empty() ? "" : pressed.back();
    };
    EXPECT_EQ(press(SDLK_z, KMOD_LCTRL), "Canvas/UndoButton");
    EXPECT_EQ(press(SDLK_z, KMOD_RCTRL | KMOD_LSHIFT), "Canvas/RedoButton");
    EXPECT_EQ(press(SDLK_z, KMOD_NONE), "");  // a plain z is typing, not undo
    undo->GetComponent<Button>()->interactable = false;
    EXPECT_EQ(press(SDLK_z, KMOD_LCTRL), "");
    undo->GetComponent<Button>()->interactable = true;
    first->SetActive(true);  // a popup over the screen
    EXPECT_EQ(press(SDLK_z, KMOD_LCTRL), "");
    first->SetActive(false);
    SceneObject* f = ImageBox("Code", nullptr, {0, -400}, {600, 120});
    f->AddComponent<InputField>();
    UiSystem::Layout();
    Tap(Centre(f));
    ASSERT_NE(InputField::Focused(), nullptr);
    EXPECT_EQ(press(SDLK_z, KMOD_LCTRL), "");
}

// Hover: the mouse over a button tints it; leaving, pressing and disabling take their own looks.
TEST_F(BackKeyTest, ButtonsShowTheMouseOverThem) {
    auto* b = back->GetComponent<Button>();
    auto* image = back->GetComponent<UiImage>();
    const Vec2 over = Centre(back), away = Centre(exit);
    Input::InjectMove(over);
    Step();
    EXPECT_TRUE(b->hovered());
    EXPECT_EQ(image->stateTint, b->highlightedColor);
    Input::InjectPress(over);
    Step();
    EXPECT_EQ(image->stateTint, b->pressedColor);
    Input::InjectRelease(over);
    Step();
    EXPECT_EQ(image->stateTint, b->highlightedColor);
    Input::InjectMove(away);
    Step();
    EXPECT_FALSE(b->hovered());
    EXPECT_EQ(image->stateTint, b->normalColor);
    EXPECT_TRUE(exit->GetComponent<Button>()->hovered());
    // A popup over the button hides it from the mouse.
    Input::InjectMove(over);
    Step();
    first->SetActive(true);
    Input::InjectMove(over + Vec2{1, 0});
    Step();
    EXPECT_FALSE(b->hovered());
}

}  // namespace
}  // namespace vel::test
