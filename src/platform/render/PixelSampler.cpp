/*
 * Turns a screen pixel into a texel position by scaling its centre from the destination to the
 * source rectangle. The constructor fixes whole-texel bounds, and every lookup is clamped to them,
 * so pixels outside the destination get edge texels. Alpha takes one texel, while Rgba blends
 * four.
 */
#include "platform/render/PixelSampler.h"

#include <algorithm>
#include <cmath>

namespace vel {

PixelSampler::PixelSampler(const Sprite& sprite, Rect dst, bool mirrorX, bool mirrorY)
    : src_(sprite.rect), dst_(dst), mirrorX_(mirrorX), mirrorY_(mirrorY) {
    const Image* img = sprite.Pixels();
    // Returning here leaves image_ null; callers must check Valid() before sampling, as the
    // lookups dereference it.
    if (!img || img->Empty() || dst.w <= 0 || dst.h <= 0) return;
    sx0_ = std::clamp(static_cast<int>(std::floor(src_.x)), 0, img->width - 1);
    sy0_ = std::clamp(static_cast<int>(std::floor(src_.y)), 0, img->height - 1);
    // The lower limit sx0_ + 1 keeps at least one column, even for a zero-width source.
    sx1_ = std::clamp(static_cast<int>(std::ceil(src_.x + src_.w)), sx0_ + 1, img->width);
    sy1_ = std::clamp(static_cast<int>(std::ceil(src_.y + src_.h)), sy0_ + 1, img->height);
    image_ = img;
}

float PixelSampler::TexelX(int px) const {
    // With dst_.x 10, dst_.w 4 and a source 8 wide from 0, px 10 gives t 0.125 and texel position
    // 1, or 7 mirrored.
    float t = (static_cast<float>(px) + 0.5f - dst_.x) / dst_.w;
    if (mirrorX_) t = 1 - t;
    return src_.x + t * src_.w;
}

float PixelSampler::TexelY(int py) const {
    float t = (static_cast<float>(py) + 0.5f - dst_.y) / dst_.h;
    if (mirrorY_) t = 1 - t;
    return src_.y + t * src_.h;
}

int PixelSampler::TexelColumn(int px) const {
    return std::clamp(static_cast<int>(std::floor(TexelX(px))), sx0_, sx1_ - 1);
}

int PixelSampler::TexelRow(int py) const {
    return std::clamp(static_cast<int>(std::floor(TexelY(py))), sy0_, sy1_ - 1);
}

uint8_t PixelSampler::Alpha(int px, int py) const {
    return image_->Pixel(TexelColumn(px), TexelRow(py))[3];
}

void PixelSampler::Rgba(int px, int py, uint8_t out[4]) const {
    // Texel centres lie at halves, so position 1.0 becomes 0.5: an equal mix of texels 0 and 1.
    const float fx = TexelX(px) - 0.5f, fy = TexelY(py) - 0.5f;
    const int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
    const float ax = fx - x0, ay = fy - y0;
    // Clamping both neighbours keeps texels beside the sprite in a shared image from bleeding in.
    const int xa = std::clamp(x0, sx0_, sx1_ - 1), xb = std::clamp(x0 + 1, sx0_, sx1_ - 1);
    const int ya = std::clamp(y0, sy0_, sy1_ - 1), yb = std::clamp(y0 + 1, sy0_, sy1_ - 1);
    const uint8_t* p[4] = {image_->Pixel(xa, ya), image_->Pixel(xb, ya), image_->Pixel(xa, yb),
                           image_->Pixel(xb, yb)};
    const float w[4] = {(1 - ax) * (1 - ay), ax * (1 - ay), (1 - ax) * ay, ax * ay};
    float r = 0, g = 0, b = 0, a = 0;
    for (int i = 0; i < 4; ++i) {
        const float wa = w[i] * p[i][3];
        r += wa * p[i][0];
        g += wa * p[i][1];
        b += wa * p[i][2];
        a += wa;
    }
    // No colour to recover, and the divisions below would be by zero.
    if (a <= 0) {
        out[0] = out[1] = out[2] = out[3] = 0;
        return;
    }
    out[0] = static_cast<uint8_t>(r / a + 0.5f);
    out[1] = static_cast<uint8_t>(g / a + 0.5f);
    out[2] = static_cast<uint8_t>(b / a + 0.5f);
    out[3] = static_cast<uint8_t>(std::min(a + 0.5f, 255.0f));
}

}  // namespace vel
