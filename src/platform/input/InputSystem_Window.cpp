/*
 * Moves SDL's keyboard, text and mouse events into the game's own input queue. Polling drains
 * SDL's queue in batches and passes each event to the same translator that a front end reading SDL
 * itself calls directly. Positions are converted from window to logical screen pixels on the way.
 * Nothing here changes the pointer state: the events wait, in order, until Input::BeginFrame
 * applies them.
 */
#include <SDL.h>

#include <string>

#include "platform/input/InputLayer.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Renderer.h"

namespace vel {
namespace {

// With no current renderer there is no mapping to apply, so window coordinates pass through
// unchanged.
Vec2 ToScreen(int x, int y) {
    Vec2 p{static_cast<float>(x), static_cast<float>(y)};
    Renderer* r = Renderer::Current();
    return r ? r->WindowToScreen(p) : p;
}

void PasteClipboard() {
    char* text = SDL_GetClipboardText();
    if (!text) return;
    std::string line(text);
    SDL_free(text);
    // A line feed in injected text would end the edit, so the text is cut at the first break:
    // "ab\r\ncd" pastes "ab". Without a break, find_first_of gives npos and substr keeps it all; a
    // leading break leaves nothing to paste.
    line = line.substr(0, line.find_first_of("\r\n"));
    if (!line.empty()) vel::Input::InjectText(line);
}

}  // namespace

void InputSystem::PollWindow() {
    // Only the input events: window and quit events stay queued for the front end.
    SDL_PumpEvents();
    SDL_Event events[64];
    int n;
    // Each call removes up to 64 events, so 150 waiting ones come as 64, 64 and 22. The loop ends
    // on 0, or on the negative count SDL returns for an error.
    while ((n = SDL_PeepEvents(events, 64, SDL_GETEVENT, SDL_KEYDOWN, SDL_MOUSEWHEEL)) > 0) {
        for (int i = 0; i < n; ++i) HandleSdlEvent(events[i]);
    }
    // Touches arrive again as mouse events (SDL's default); the raw ones are dropped so that they do
    // not fill SDL's queue.
    SDL_FlushEvents(SDL_FINGERDOWN, SDL_MULTIGESTURE);
}

void InputSystem::HandleSdlEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button == SDL_BUTTON_LEFT) vel::Input::InjectPress(ToScreen(e.button.x, e.button.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT)
                vel::Input::InjectRelease(ToScreen(e.button.x, e.button.y));
            break;
        case SDL_MOUSEMOTION:
            vel::Input::InjectMove(ToScreen(e.motion.x, e.motion.y));
            break;
        case SDL_MOUSEWHEEL: {
            float y = static_cast<float>(e.wheel.y);
            // A flipped ("natural") wheel reports the opposite sign; negating it keeps positive as
            // away from the player.
            if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) y = -y;
            // A purely sideways scroll has y of 0 and queues nothing.
            if (y != 0) vel::Input::InjectWheel(y);
            break;
        }
        case SDL_TEXTINPUT:
            vel::Input::InjectText(e.text.text);
            break;
        // SDL repeats this event while a key is held, and repeats are not filtered, so holding
        // Backspace keeps deleting.
        case SDL_KEYDOWN:
            switch (e.key.keysym.sym) {
                case SDLK_BACKSPACE:
                    vel::Input::InjectKey(Key::Backspace);
                    break;
                case SDLK_DELETE:
                    vel::Input::InjectKey(Key::Delete);
                    break;
                case SDLK_RETURN:
                case SDLK_KP_ENTER:
                    vel::Input::InjectKey(Key::Return);
                    break;
                case SDLK_ESCAPE:
                case SDLK_AC_BACK:
                    vel::Input::InjectKey(Key::Escape);
                    break;
                case SDLK_LEFT:
                    vel::Input::InjectKey(Key::Left);
                    break;
                case SDLK_RIGHT:
                    vel::Input::InjectKey(Key::Right);
                    break;
                case SDLK_HOME:
                    vel::Input::InjectKey(Key::Home);
                    break;
                case SDLK_END:
                    vel::Input::InjectKey(Key::End);
                    break;
                case SDLK_z:
                    if (e.key.keysym.mod & KMOD_CTRL)
                        vel::Input::InjectKey(e.key.keysym.mod & KMOD_SHIFT ? Key::Redo : Key::Undo);
                    break;
                case SDLK_v:
                    // Pasting types the clipboard's first line into the focused field.
                    if (e.key.keysym.mod & KMOD_CTRL) PasteClipboard();
                    break;
                default:
                    break;
            }
            break;
        default:
            break;
    }
}

}  // namespace vel
