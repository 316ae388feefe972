#pragma once

namespace vel {

class Renderer;

// Wiring of the UI toolkit into a run (the input system is a service of its own: InputSystem).
// Draws every canvas in the renderer's UI pass, between world sprites and the overlay pass.
void InstallUiPass(Renderer& renderer);
// Lets scenes name fonts under content/ ("fonts/x.ttf", TrueType or OpenType).
void RegisterFontLoader();

}  // namespace vel
