#pragma once

// Private to render/: the pixels of a picture and the renderer's GPU copies of them.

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
    // For the software renderer, which scales and mirrors slowly: the texture already scaled to w × h
    // (and mirrored), made by the renderer itself on the second frame in a row that asks for the same
    // size (or the second time in one frame), so pictures that keep their size on screen are only
    // scaled once. A picture drawn at several sizes a frame (a backdrop and its thumbnail) keeps a copy
    // for each. nullptr: draw the plain copy scaled instead.
    SDL_Texture* Prescaled(SDL_Renderer* renderer, uint64_t rendererId, uint64_t frame, int w, int h,
                           bool mirrorX, bool mirrorY);

  private:
    struct Variant {
        SDL_Texture* gpu = nullptr;
        int w = 0, h = 0;
        bool mirrorX = false, mirrorY = false;
        uint64_t lastUse = 0;
    };
    struct Asked {
        int w = 0, h = 0;
        bool mirrorX = false, mirrorY = false;
        uint64_t frame = 0;
    };
    static constexpr int kVariants = 2;
    static constexpr int kAsked = 4;
    void DropVariants();
    // Whether this size was asked for this frame or the one before; records the ask either way.
    bool AskedRecently(uint64_t frame, int w, int h, bool mirrorX, bool mirrorY);

    Image image_;
    bool opaque_ = false;
    SDL_Texture* gpu_ = nullptr;
    uint64_t owner_ = 0;  // the renderer the GPU copies belong to
    Variant variants_[kVariants];
    Asked asked_[kAsked];  // sizes asked for lately and not made yet
    uint64_t uses_ = 0;
};

}  // namespace vel
