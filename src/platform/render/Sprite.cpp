/*
 * Makes sprites from pixels at hand or from a function that supplies them later. FromImage cuts
 * out a part and hands it to FromWholeImage, and both fall back to Placeholder when the pixels are
 * unusable. Placeholder itself goes through FromWholeImage, which ends there because its image has
 * sides of at least 1 and a full buffer.
 */
#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/render/Draw.h"
#include "platform/render/Texture.h"

namespace vel {

std::shared_ptr<Sprite> Sprite::FromImage(const Image& image, Rect rect, Vec2 pivot, float pixelsPerUnit) {
    // Edges round outwards, so partly covered pixels are kept: x 1.5 with width 2 gives columns 1
    // to 4. Raising a negative image size to 0 keeps the bounds of clamp in order, which it
    // requires.
    const int x0 = std::clamp(static_cast<int>(std::floor(rect.x)), 0, std::max(image.width, 0));
    const int y0 = std::clamp(static_cast<int>(std::floor(rect.y)), 0, std::max(image.height, 0));
    const int x1 = std::clamp(static_cast<int>(std::ceil(rect.x + rect.w)), x0, std::max(image.width, 0));
    const int y1 = std::clamp(static_cast<int>(std::ceil(rect.y + rect.h)), y0, std::max(image.height, 0));
    // The empty test comes first, so the size product is reached only with positive image sides. A
    // buffer too short for them would make the row copies read past its end.
    if (x1 <= x0 || y1 <= y0 || image.rgba.size() < static_cast<size_t>(image.width) * image.height * 4) {
        auto p = Placeholder();
        p->pivot = pivot;
        return p;
    }
    Image part;
    part.width = x1 - x0;
    part.height = y1 - y0;
    part.rgba.resize(static_cast<size_t>(part.width) * part.height * 4);
    // Copied row by row, since the rows of the part lie image.width pixels apart in the source.
    for (int y = 0; y < part.height; ++y) {
        std::memcpy(part.Pixel(0, y), image.Pixel(x0, y0 + y), static_cast<size_t>(part.width) * 4);
    }
    return FromWholeImage(std::move(part), pivot, pixelsPerUnit);
}

std::shared_ptr<Sprite> Sprite::FromWholeImage(Image image, Vec2 pivot, float pixelsPerUnit) {
    if (image.Empty() || image.rgba.size() < static_cast<size_t>(image.width) * image.height * 4) {
        auto p = Placeholder();
        p->pivot = pivot;
        return p;
    }
    auto sprite = std::make_shared<Sprite>();
    // The size has to be read before the image is moved into the texture.
    sprite->rect = {0, 0, static_cast<float>(image.width), static_cast<float>(image.height)};
    sprite->texture = std::make_shared<Texture>(std::move(image));
    sprite->pivot = pivot;
    // Zero, negative or NaN values fail this comparison and become 100.
    sprite->pixelsPerUnit = pixelsPerUnit > 0 ? pixelsPerUnit : 100.0f;
    return sprite;
}

std::shared_ptr<Sprite> Sprite::Deferred(int width, int height,
                                         std::function<bool(Image& out, std::string& error)> make,
                                         const std::string& name, Vec2 pivot, float pixelsPerUnit,
                                         std::function<bool(int, int, Image&, std::string&)> atSize) {
    auto sprite = std::make_shared<Sprite>();
    // The size is fixed now, before any pixels exist, with each side at least 1.
    sprite->rect = {0, 0, static_cast<float>(std::max(width, 1)), static_cast<float>(std::max(height, 1))};
    sprite->texture = std::make_shared<Texture>(std::max(width, 1), std::max(height, 1), std::move(make),
                                                name, std::move(atSize));
    sprite->pivot = pivot;
    sprite->pixelsPerUnit = pixelsPerUnit > 0 ? pixelsPerUnit : 100.0f;
    sprite->name = name;
    return sprite;
}

void Sprite::Prepare() {
    if (texture) texture->Prepare();
}

bool Sprite::Prepared() const {
    // Without a texture there is nothing to wait for, so that counts as prepared.
    return !texture || texture->Prepared();
}

std::shared_ptr<Sprite> Sprite::Placeholder(int width, int height) {
    Image img;
    img.width = std::max(width, 1);
    img.height = std::max(height, 1);
    img.rgba.resize(static_cast<size_t>(img.width) * img.height * 4);
    for (int y = 0; y < img.height; ++y) {
        for (int x = 0; x < img.width; ++x) {
            // Squares of 8 pixels: (0, 0) and (8, 8) give even sums and are magenta, (8, 0) gives
            // 1 and is white.
            const bool magenta = ((x / 8) + (y / 8)) % 2 == 0;
            uint8_t* p = img.Pixel(x, y);
            p[0] = 255;
            p[1] = magenta ? 0 : 255;
            p[2] = 255;
            p[3] = 255;
        }
    }
    auto sprite = FromWholeImage(std::move(img));
    sprite->placeholder = true;
    return sprite;
}

// The caller does not own the result, which is null without a texture.
const Image* Sprite::Pixels() const {
    return texture ? &texture->image() : nullptr;
}

}  // namespace vel
