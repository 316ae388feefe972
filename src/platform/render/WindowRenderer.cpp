#include "platform/render/WindowRenderer.h"

#include <SDL.h>

#include <cstring>

namespace vel {

namespace {

constexpr Uint32 kGL_RENDERER = 0x1F01;

// The OpenGL implementation's name, when the renderer draws with OpenGL.
std::string GlImplementation(SDL_Renderer* r) {
    SDL_RendererInfo info;
    // Comparing only six characters also accepts names such as opengles2.
    if (SDL_GetRendererInfo(r, &info) != 0 || std::strncmp(info.name, "opengl", 6) != 0) return "";
    using GetString = const unsigned char* (*)(Uint32);
    auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = get ? get(kGL_RENDERER) : nullptr;
    return name ? reinterpret_cast<const char*>(name) : "";
}

bool DrawsInSoftware(const std::string& gl) {
    for (const char* s : {"llvmpipe", "softpipe", "Software Rasterizer", "swrast"})
        if (gl.find(s) != std::string::npos) return true;
    return false;
}

int SoftwareDriver() {
    for (int i = 0, n = SDL_GetNumRenderDrivers(); i < n; ++i) {
        SDL_RendererInfo info;
        if (SDL_GetRenderDriverInfo(i, &info) == 0 && std::strcmp(info.name, "software") == 0) return i;
    }
    return -1;
}

}  // namespace

SDL_Renderer* CreateWindowRenderer(SDL_Window* window, std::string& chosen) {
    const Uint32 flags = SDL_RENDERER_TARGETTEXTURE | SDL_RENDERER_PRESENTVSYNC;
    SDL_Renderer* r = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | flags);
    const char* asked = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    if (r && !(asked && *asked)) {
        const std::string gl = GlImplementation(r);
        if (DrawsInSoftware(gl) && SoftwareDriver() >= 0) {
            SDL_DestroyRenderer(r);
            // SDL would show the software renderer's frames through that same OpenGL (a texture of
            // the window's surface), which costs more than the drawing itself: they go to the window
            // directly, unless the player asked otherwise.
            if (!SDL_GetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION))
                SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
            r = SDL_CreateRenderer(window, SoftwareDriver(), flags);
            if (r) chosen = "software (OpenGL here is " + gl + ", slower)";
        }
    }
    if (!r) r = SDL_CreateRenderer(window, -1, flags);
    if (r && chosen.empty()) {
        SDL_RendererInfo info;
        chosen = SDL_GetRendererInfo(r, &info) == 0 ? info.name : "?";
    }
    return r;
}

}  // namespace vel
