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

namespace {}  // namespace

void InputSystem::UpdateTextInput() {
    if (!window_) return;
    // Where the shown fields are, in the page's pixels: a tap there brings up the keyboard at once.
    Renderer* r = Renderer::Current();
    if (layer_) layer_->TextFields(textFields_);
    fieldCorners_.clear();
    for (const Rect& f : textFields_) {
        const Vec2 a = r ? r->ScreenToWindow({f.x, f.y}) : Vec2{f.x, f.y};
        const Vec2 b = r ? r->ScreenToWindow({f.x + f.w, f.y + f.h}) : Vec2{f.x + f.w, f.y + f.h};
        fieldCorners_.insert(fieldCorners_.end(), {a.x, a.y, b.x, b.y});
    }
    if (fieldCorners_ != shownCorners_) {
        shownCorners_ = fieldCorners_;
        velmora_keyboard_fields(shownCorners_.data(), static_cast<int>(shownCorners_.size() / 4));
    }
    Rect area;
    const bool want = layer_ && layer_->WantsText() && layer_->TextArea(area);
    if (want) {
        // The field's place in the page's pixels, which the keyboard's element follows.
        const Vec2 a = r ? r->ScreenToWindow({area.x, area.y}) : Vec2{area.x, area.y};
        const Vec2 b = r ? r->ScreenToWindow({area.x + area.w, area.y + area.h})
                         : Vec2{area.x + area.w, area.y + area.h};
        if (!textInput_ || a.x != textAt_.x || a.y != textAt_.y || b.x != textAt_.w || b.y != textAt_.h) {
            textAt_ = {a.x, a.y, b.x, b.y};
            velmora_keyboard_show(a.x, a.y, b.x - a.x, b.y - a.y);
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
