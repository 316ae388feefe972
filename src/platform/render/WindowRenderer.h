#pragma once

#include <string>

struct SDL_Renderer;
struct SDL_Window;

namespace vel {

// The SDL renderer for the game's window: a GPU renderer with vsync where there is a GPU, else SDL's
// software renderer (with the vsync SDL paces it with). An OpenGL driver that itself draws in software
// (Mesa's llvmpipe, on machines and virtual displays without a GPU) loses to SDL's own software
// renderer for the game's 2D frames by several cores, so it is passed over unless the player asked
// for a driver (SDL_RENDER_DRIVER), and then the frames go to the window without it too (unless
// SDL_FRAMEBUFFER_ACCELERATION says otherwise). `chosen` names what was taken, for the log.
SDL_Renderer* CreateWindowRenderer(SDL_Window* window, std::string& chosen);

}  // namespace vel
