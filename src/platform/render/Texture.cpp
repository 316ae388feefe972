#include "platform/render/Texture.h"

#include <SDL.h>

#include "platform/render/Renderer.h"

namespace vel {

Texture::Texture(Image image) : image_(std::move(image)) {
    opaque_ = !image_.Empty();
    for (size_t i = 3; opaque_ && i < image_.rgba.size(); i += 4) opaque_ = image_.rgba[i] == 255;
}

Texture::~Texture() {
    // A renderer that has gone freed its textures with it; only the live one's copy is ours to free.
    if (gpu_ && owner_ == Renderer::LiveId()) SDL_DestroyTexture(gpu_);
}

SDL_Texture* Texture::For(SDL_Renderer* renderer, uint64_t rendererId) {
    if (gpu_ && owner_ == rendererId) return gpu_;
    gpu_ = nullptr;
    owner_ = rendererId;
    if (image_.Empty()) return nullptr;
    gpu_ = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, image_.width,
                             image_.height);
    if (!gpu_) return nullptr;
    SDL_UpdateTexture(gpu_, nullptr, image_.rgba.data(), image_.width * 4);
    SDL_SetTextureBlendMode(gpu_, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(gpu_, SDL_ScaleModeLinear);
    return gpu_;
}

}  // namespace vel
