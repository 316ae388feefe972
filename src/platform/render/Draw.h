#pragma once

// The drawing surface of the frame, for renderers and UI controls. Coordinates are screen pixels with
// the origin at the top-left corner. Only valid during the draw step (and the overlay pass); outside
// it, and with no renderer, drawing does nothing.

#include <functional>
#include <memory>
#include <string>

#include "platform/core/Asset.h"
#include "platform/core/Image.h"
#include "platform/core/Math.h"

namespace vel {

class Texture;  // the picture's pixels plus the renderer's cached GPU copy; opaque to callers

// A picture: a rectangle of a texture with a pivot (0..1 from the bottom-left, as in world space) and a
// pixels-per-unit for world sizes. A placeholder sprite stands in for a picture that failed to load.
// Sprites keep their pixels in memory; the renderer uploads them on first draw, so sprites can be made
// (by loaders, the content check, text rasterising) with no renderer, and outlive a renderer.
class Sprite : public Asset {
  public:
    static constexpr AssetKind kKind = AssetKind::Picture;
    AssetKind Kind() const override { return kKind; }

    // A picture over a rectangle of an image (e.g. a decoded PNG); the rectangle's pixels are copied.
    // The rectangle is clipped to the image; an empty result gives a placeholder.
    static std::shared_ptr<Sprite> FromImage(const Image& image, Rect rect, Vec2 pivot = {0.5f, 0.5f},
                                             float pixelsPerUnit = 100.0f);
    // The whole image, taken over without a copy (rasterised text, a downloaded picture).
    static std::shared_ptr<Sprite> FromWholeImage(Image image, Vec2 pivot = {0.5f, 0.5f},
                                                  float pixelsPerUnit = 100.0f);
    // A picture of `width` × `height` pixels made by `make` when first needed (drawn, read, or
    // prepared ahead); if `make` fails, the error is logged under `name` and a checker is drawn.
    // Given `atSize`, which makes it at another size, it is drawn on the interface at half its size or
    // less from a copy made small, without making it whole.
    static std::shared_ptr<Sprite> Deferred(
        int width, int height, std::function<bool(Image& out, std::string& error)> make,
        const std::string& name, Vec2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100.0f,
        std::function<bool(int width, int height, Image& out, std::string& error)> atSize = {});
    void Prepare() override;
    bool Prepared() const override;
    // A magenta and white checker of the given size, marked as a placeholder.
    static std::shared_ptr<Sprite> Placeholder(int width = 64, int height = 64);

    // The texture's pixels (nullptr for a sprite without a texture).
    const Image* Pixels() const;

    std::shared_ptr<Texture> texture;
    Rect rect;  // pixels within the texture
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
    // The logical screen (1080x1920 by default), whatever the window's size.
    static Vec2 ScreenSize();
    static void FillRect(Rect dst, Color color);
    // The sprite's rectangle stretched over dst, its colour multiplied by tint.
    static void Picture(const Sprite& sprite, Rect dst, Color tint = Color::White());
    static void Picture(const Sprite& sprite, Rect dst, Color tint, bool flipX, bool flipY);
    // Clipping nests: each push intersects with the current clip.
    static void PushClip(Rect r);
    static void PopClip();
    // The current clip (the whole screen when none is pushed).
    static Rect CurrentClip();
};

}  // namespace vel
