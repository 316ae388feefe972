// Text input in a desktop window: SDL's text events, turned on while a field is being edited.

#include <SDL.h>

#include "platform/input/InputLayer.h"
#include "platform/input/InputSystem.h"

namespace vel {

void InputSystem::UpdateTextInput() {
    if (!window_) return;
    bool want = layer_ && layer_->WantsText();
    if (want == textInput_) return;
    textInput_ = want;
    if (want)
        SDL_StartTextInput();
    else
        SDL_StopTextInput();
}

}  // namespace vel
