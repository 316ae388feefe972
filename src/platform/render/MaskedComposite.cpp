/*
 * Samples a sprite once over the screen region it covers, then multiplies the alpha of those
 * samples by the mask's coverage as the mask changes. Update works out how much must be composed
 * again and marks that area stale separately for Pixels, which refreshes the run data, and for
 * Upload, which copies to an SDL texture. Both read out_, so Update has to succeed before either
 * is called.
 */
#include "platform/render/MaskedComposite.h"

#include <SDL.h>

#include <atomic>

#include "platform/render/PixelSampler.h"
#include "platform/render/Renderer.h"

namespace vel {

namespace {
// Shared by all instances, so two different pictures never carry the same revision; 0 stays the
// value of one not composed yet.
std::atomic<uint64_t> nextRevision{1};
}  // namespace

MaskedComposite::~MaskedComposite() {
    // SDL frees a renderer's textures along with it, so a texture whose renderer has gone must not
    // be destroyed a second time.
    if (gpu_ && Renderer::IsLive(owner_)) SDL_DestroyTexture(gpu_);
}

bool MaskedComposite::Update(const Sprite& sprite, Rect dst, bool mirrorX, bool mirrorY, bool inside,
                             const MaskLayer& mask, PixelRect& region) {
    const Key key{sprite.texture.get(), sprite.rect, dst, mirrorX, mirrorY, inside};
    region = PixelRect::Covering(dst).Intersect({0, 0, mask.width(), mask.height()});
    if (region.Empty()) return false;

    PixelRect changed;  // the part of region_ to compose again
    if (!valid_ || !(key == key_) || !(region == region_)) {
        const int w = region.Width(), h = region.Height();
        PixelSampler sampler(sprite, dst, mirrorX, mirrorY);
        if (!sampler.Valid()) return false;
        key_ = key;
        region_ = region;
        inside_ = inside;
        sampled_.resize(static_cast<size_t>(w) * h * 4);
        out_.Resize(w, h);
        for (int y = 0; y < h; ++y) {
            uint8_t* row = &sampled_[static_cast<size_t>(y) * w * 4];
            for (int x = 0; x < w; ++x) sampler.Rgba(region.x0 + x, region.y0 + y, row + x * 4);
        }
        changed = region;
        notUploaded_ = region;  // a new size or place: the whole texture again
        valid_ = true;
    } else if (maskRevision_ == mask.revision()) {
        changed = {};
    } else if (maskRevision_ + 1 == mask.revision() && !mask.LastChangeWasClear()) {
        // dirty() covers a single revision step, so it is enough only when this picture is exactly
        // one behind, say at 7 with the mask at 8.
        changed = mask.dirty().Intersect(region);
    } else {
        // The mask was cleared, or this picture is several revisions behind, as after frames off
        // screen that returned early: the dirty rectangle can't tell what changed.
        changed = region;
    }
    maskRevision_ = mask.revision();
    if (!changed.Empty()) {
        Compose(mask, changed);
        revision_ = nextRevision++;
        notUploaded_ = notUploaded_.Union(changed);
        runsStale_ = runsStale_.Union(changed);
    }
    return true;
}

const BlitSource& MaskedComposite::Pixels() {
    // Only the rows a new piece touched: a stroke changes a few rows of the picture a frame.
    const PixelRect stale = runsStale_.Intersect(region_);
    if (!stale.Empty()) out_.UpdateRows(stale.y0 - region_.y0, stale.y1 - region_.y0);
    runsStale_ = {};
    return out_;
}

SDL_Texture* MaskedComposite::Upload(SDL_Renderer* renderer, uint64_t rendererId) {
    if (!gpu_ || owner_ != rendererId || gpuW_ < region_.Width() || gpuH_ < region_.Height()) {
        if (gpu_ && owner_ == rendererId) SDL_DestroyTexture(gpu_);
        gpuW_ = region_.Width();
        gpuH_ = region_.Height();
        gpu_ = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, gpuW_, gpuH_);
        owner_ = rendererId;
        if (!gpu_) return nullptr;
        SDL_SetTextureBlendMode(gpu_, SDL_BLENDMODE_BLEND);
        // A new texture starts with undefined contents, so the whole region is sent, whatever was
        // uploaded before.
        notUploaded_ = region_;
    }
    const PixelRect changed = notUploaded_.Intersect(region_);
    notUploaded_ = {};
    if (!changed.Empty()) {
        const SDL_Rect sub{changed.x0 - region_.x0, changed.y0 - region_.y0, changed.Width(),
                           changed.Height()};
        SDL_UpdateTexture(gpu_, &sub, out_.Row(sub.y) + sub.x, region_.Width() * 4);
    }
    return gpu_;
}

void MaskedComposite::Compose(const MaskLayer& mask, const PixelRect& area) {
    const int w = region_.Width();
    for (int y = area.y0; y < area.y1; ++y) {
        const uint8_t* m = mask.Row(y);
        const uint8_t* in = &sampled_[static_cast<size_t>(y - region_.y0) * w * 4];
        uint32_t* out = out_.MutableRow(y - region_.y0);
        for (int x = area.x0; x < area.x1; ++x) {
            const uint8_t* p = in + static_cast<size_t>(x - region_.x0) * 4;
            const unsigned coverage = inside_ ? m[x] : 255u - m[x];
            // Adding 127 rounds to nearest: alpha 200 at coverage 128 gives 25727 / 255 = 100. The
            // colour stays unmultiplied, as the blend mode set in Upload expects.
            const uint32_t a = (p[3] * coverage + 127) / 255;
            out[x - region_.x0] = a << 24 | uint32_t{p[0]} << 16 | uint32_t{p[1]} << 8 | p[2];
        }
    }
}

}  // namespace vel
