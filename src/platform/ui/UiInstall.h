#pragma once

namespace vel {

class InputSystem;
class Renderer;

// Wiring of the UI toolkit into a run.
// Draws every canvas in the renderer's UI pass, between world sprites and the overlay pass.
void InstallUiPass(Renderer& renderer);
// Hands pointer and keyboard events to UI controls before the world's colliders.
void InstallUiInput(InputSystem& input);
// Lets scenes name fonts under content/ ("fonts/x.ttf", TrueType or OpenType).
void RegisterFontLoader();

}  // namespace vel
