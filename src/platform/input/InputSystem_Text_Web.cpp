// Text input in a browser: a phone shows its keyboard only for a text element, so while a field is
// being edited the page keeps a hidden input element over it (the page's own script, velmoraKeyboard)
// and hands what is typed there to the game: text through velmora_text, editing keys through
// velmora_key.

#include <emscripten.h>

#include "platform/input/InputLayer.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Renderer.h"

// The page's functions (src/app/web/velmora-library.js).
extern "C" {
void velmora_keyboard_show(double x, double y, double w, double h);
void velmora_keyboard_hide();
void velmora_keyboard_fields(const float* rects, int count);
}

namespace vel {

namespace {

// A rectangle of the game's screen in the page's CSS pixels, where the page's elements go.
Rect OnPage(const Rect& screen) {
    Renderer* r = Renderer::Current();
    if (!r) return screen;
    const Vec2 a = r->ScreenToWindow({screen.x, screen.y});
    const Vec2 b = r->ScreenToWindow({screen.x + screen.w, screen.y + screen.h});
    return {a.x, a.y, b.x - a.x, b.y - a.y};
}

}  // namespace

void InputSystem::UpdateTextInput() {
    if (!window_) return;
    // Where the shown fields are: a tap there brings up the keyboard at once.
    if (layer_) layer_->TextFields(textFields_);
    fieldCorners_.clear();
    for (const Rect& f : textFields_) {
        const Rect p = OnPage(f);
        fieldCorners_.insert(fieldCorners_.end(), {p.x, p.y, p.x + p.w, p.y + p.h});
    }
    if (fieldCorners_ != shownCorners_) {
        shownCorners_ = fieldCorners_;
        velmora_keyboard_fields(shownCorners_.data(), static_cast<int>(shownCorners_.size() / 4));
    }
    Rect area;
    const bool want = layer_ && layer_->WantsText() && layer_->TextArea(area);
    if (want) {
        // The keyboard's element follows the edited field.
        const Rect p = OnPage(area);
        if (!textInput_ || !(p == textAt_)) {
            textAt_ = p;
            velmora_keyboard_show(p.x, p.y, p.w, p.h);
        }
    } else if (textInput_) {
        velmora_keyboard_hide();
    }
    textInput_ = want;
}

}  // namespace vel

extern "C" EMSCRIPTEN_KEEPALIVE void velmora_text(const char* utf8) {
    if (utf8 && *utf8) vel::Input::InjectText(utf8);
}

// 1 Backspace, 2 Delete, 3 Return, 4 Escape, 5 Left, 6 Right, 7 Home, 8 End.
extern "C" EMSCRIPTEN_KEEPALIVE void velmora_key(int key) {
    using vel::Key;
    static constexpr Key kKeys[] = {Key::Backspace, Key::Delete, Key::Return, Key::Escape,
                                    Key::Left,      Key::Right,  Key::Home,   Key::End};
    if (key >= 1 && key <= 8) vel::Input::InjectKey(kKeys[key - 1]);
}
