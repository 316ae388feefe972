#pragma once

// Private to render/: the pixels of a picture and the renderer's GPU copy of them.

#include <cstdint>

#include "platform/io/Image.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace vel {

class Texture {
  public:
    explicit Texture(Image image);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    const Image& image() const { return image_; }
    // Every pixel fully opaque: drawn without blending when untinted.
    bool opaque() const { return opaque_; }

    // The copy on the live renderer, created on first use (nullptr if it cannot be made).
    SDL_Texture* For(SDL_Renderer* renderer, uint64_t rendererId);

  private:
    Image image_;
    bool opaque_ = false;
    SDL_Texture* gpu_ = nullptr;
    uint64_t owner_ = 0;  // the renderer the GPU copy belongs to
};

}  // namespace vel
