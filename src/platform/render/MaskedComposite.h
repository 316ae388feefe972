#pragma once

// Private to render/: a masked sprite renderer's picture as it shows through the mask, composed on the
// CPU over the part of the screen it covers and kept between frames. When only new mask pieces were
// added since the last frame, only the pixels they touched are composed again.

#include <cstdint>
#include <vector>

#include "platform/render/MaskLayer.h"
#include "platform/render/PixelRect.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace vel {

class Texture;

class MaskedComposite {
  public:
    MaskedComposite() = default;
    ~MaskedComposite();
    MaskedComposite(const MaskedComposite&) = delete;
    MaskedComposite& operator=(const MaskedComposite&) = delete;

    // Brings the picture up to date and returns the texture to draw over `region` (in screen pixels);
    // nullptr when none of it is on screen.
    SDL_Texture* Prepare(SDL_Renderer* renderer, uint64_t rendererId, const Sprite& sprite, Rect dst,
                         bool mirrorX, bool mirrorY, bool inside, const MaskLayer& mask, PixelRect& region);

  private:
    struct Key {
        const Texture* texture = nullptr;
        Rect src;
        Rect dst;
        bool mirrorX = false, mirrorY = false, inside = true;
        bool operator==(const Key&) const = default;
    };
    void Compose(const MaskLayer& mask, const PixelRect& area);

    SDL_Texture* gpu_ = nullptr;
    uint64_t owner_ = 0;
    int gpuW_ = 0, gpuH_ = 0;
    Key key_;
    bool valid_ = false;
    PixelRect region_;
    uint64_t maskRevision_ = 0;
    std::vector<uint8_t> sampled_;  // the sprite resampled over region_, straight RGBA
    std::vector<uint8_t> out_;      // sampled_ with the mask applied, as ARGB8888
    bool inside_ = true;
};

}  // namespace vel
