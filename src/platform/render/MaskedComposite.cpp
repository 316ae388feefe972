#include "platform/render/MaskedComposite.h"

#include <SDL.h>

#include "platform/render/PixelSampler.h"
#include "platform/render/Renderer.h"

namespace vel {

MaskedComposite::~MaskedComposite() {
    if (gpu_ && owner_ == Renderer::LiveId()) SDL_DestroyTexture(gpu_);
}

SDL_Texture* MaskedComposite::Prepare(SDL_Renderer* renderer, uint64_t rendererId, const Sprite& sprite,
                                      Rect dst, bool mirrorX, bool mirrorY, bool inside,
                                      const MaskLayer& mask, PixelRect& region) {
    const Key key{sprite.texture.get(), sprite.rect, dst, mirrorX, mirrorY, inside};
    region = PixelRect::Covering(dst).Intersect({0, 0, mask.width(), mask.height()});
    if (region.Empty()) return nullptr;

    PixelRect changed;  // the part of region_ to compose again
    if (!valid_ || !(key == key_) || !(region == region_)) {
        key_ = key;
        region_ = region;
        inside_ = inside;
        const int w = region.Width(), h = region.Height();
        sampled_.resize(static_cast<size_t>(w) * h * 4);
        out_.resize(sampled_.size());
        PixelSampler sampler(sprite, dst, mirrorX, mirrorY);
        if (!sampler.Valid()) return nullptr;
        for (int y = 0; y < h; ++y) {
            uint8_t* row = &sampled_[static_cast<size_t>(y) * w * 4];
            for (int x = 0; x < w; ++x) sampler.Rgba(region.x0 + x, region.y0 + y, row + x * 4);
        }
        changed = region;
        valid_ = true;
    } else if (maskRevision_ == mask.revision()) {
        changed = {};
    } else if (maskRevision_ + 1 == mask.revision() && !mask.LastChangeWasClear()) {
        changed = mask.dirty().Intersect(region);
    } else {
        changed = region;
    }
    maskRevision_ = mask.revision();

    if (!gpu_ || owner_ != rendererId || gpuW_ < region.Width() || gpuH_ < region.Height()) {
        if (gpu_ && owner_ == rendererId) SDL_DestroyTexture(gpu_);
        gpuW_ = region.Width();
        gpuH_ = region.Height();
        gpu_ = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, gpuW_, gpuH_);
        owner_ = rendererId;
        if (!gpu_) return nullptr;
        SDL_SetTextureBlendMode(gpu_, SDL_BLENDMODE_BLEND);
        changed = region;
    }
    if (!changed.Empty()) {
        Compose(mask, changed);
        const int w = region.Width();
        const SDL_Rect sub{changed.x0 - region.x0, changed.y0 - region.y0, changed.Width(), changed.Height()};
        const uint8_t* first = &out_[(static_cast<size_t>(sub.y) * w + sub.x) * 4];
        SDL_UpdateTexture(gpu_, &sub, first, w * 4);
    }
    return gpu_;
}

void MaskedComposite::Compose(const MaskLayer& mask, const PixelRect& area) {
    const int w = region_.Width();
    for (int y = area.y0; y < area.y1; ++y) {
        const uint8_t* m = mask.Row(y);
        const size_t rowStart = (static_cast<size_t>(y - region_.y0) * w) * 4;
        for (int x = area.x0; x < area.x1; ++x) {
            const size_t i = rowStart + static_cast<size_t>(x - region_.x0) * 4;
            const unsigned coverage = inside_ ? m[x] : 255u - m[x];
            // ARGB8888 in memory is B, G, R, A.
            out_[i] = sampled_[i + 2];
            out_[i + 1] = sampled_[i + 1];
            out_[i + 2] = sampled_[i];
            out_[i + 3] = static_cast<uint8_t>((sampled_[i + 3] * coverage + 127) / 255);
        }
    }
}

}  // namespace vel
