#pragma once

// The drawing surface of the frame, for renderers and UI controls. Coordinates are screen pixels with
// the origin at the top-left corner. Only valid during the draw step (and the overlay pass).

#include <memory>
#include <string>

#include "platform/core/Asset.h"
#include "platform/core/Math.h"
#include "platform/io/Image.h"

namespace vel {

class Texture;  // owned by the renderer; opaque to callers

// A picture: a rectangle of a texture with a pivot (0..1 from the bottom-left, as in world space) and a
// pixels-per-unit for world sizes. A placeholder sprite stands in for a picture that failed to load.
class Sprite : public Asset {
public:
    static constexpr AssetKind kKind = AssetKind::Picture;
    AssetKind Kind() const override { return kKind; }

    // A picture over a rectangle of an image (e.g. a decoded PNG); the pixels are copied.
    static std::shared_ptr<Sprite> FromImage(const Image& image, Rect rect, Vec2 pivot = {0.5f, 0.5f},
                                             float pixelsPerUnit = 100.0f);

    std::shared_ptr<Texture> texture;
    Rect rect;                 // pixels within the texture
    Vec2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 100.0f;
    bool placeholder = false;
    // Size in world units.
    Vec2 WorldSize() const { return {rect.w / pixelsPerUnit, rect.h / pixelsPerUnit}; }
};

class Font : public Asset {
public:
    static constexpr AssetKind kKind = AssetKind::Font;
    AssetKind Kind() const override { return kKind; }
    std::string file;  // the font file on disk
};

enum class TextAlign { Left, Center, Right };

class Draw {
public:
    static Vec2 ScreenSize();
    static void FillRect(Rect dst, Color color);
    // The sprite's rectangle stretched over dst, its colour multiplied by tint.
    static void Picture(const Sprite& sprite, Rect dst, Color tint = Color::White());
    // Clipping nests: each push intersects with the current clip.
    static void PushClip(Rect r);
    static void PopClip();
};

}  // namespace vel
