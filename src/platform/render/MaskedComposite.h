#pragma once

// Private to render/: a masked sprite renderer's picture as it shows through the mask, composed on the
// CPU over the part of the screen it covers and kept between frames. When only new mask pieces were
// added since the last frame, only the pixels they touched are composed again.

#include <cstdint>
#include <vector>

#include "platform/render/BlitSource.h"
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

    // Brings the picture up to date over `region` (in screen pixels); false when none of it is on
    // screen.
    bool Update(const Sprite& sprite, Rect dst, bool mirrorX, bool mirrorY, bool inside,
                const MaskLayer& mask, PixelRect& region);
    // Different for every content the process composes, never reused: changes whenever the pixels do.
    uint64_t revision() const { return revision_; }
    // The composed pixels, region-sized, for the headless frame's blitters.
    const BlitSource& Pixels();
    // The composed pixels as a texture on the live renderer, to draw over the region (its top-left
    // part when the texture is larger); nullptr if it cannot be made.
    SDL_Texture* Upload(SDL_Renderer* renderer, uint64_t rendererId);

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
    PixelRect notUploaded_;  // composed since the last upload, in screen pixels
    Key key_;
    bool valid_ = false;
    PixelRect region_;
    uint64_t maskRevision_ = 0;
    std::vector<uint8_t> sampled_;  // the sprite resampled over region_, straight RGBA
    BlitSource out_;                // sampled_ with the mask applied
    PixelRect runsStale_;           // composed since the runs were last found, in screen pixels
    bool inside_ = true;
    uint64_t revision_ = 0;
};

}  // namespace vel
