#pragma once

// Private to render/: the pixels of a picture and the renderer's GPU copies of them.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "platform/core/Image.h"
#include "platform/render/BlitSource.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace vel {

class LinearScale;

class Texture {
  public:
    explicit Texture(Image image);
    // A picture made when it is first needed (drawn, read, or prepared ahead on a worker thread) by
    // `make`, which must give a `width` × `height` image; if it fails, the error is logged under
    // `name` and the picture is a checker placeholder of that size.
    using Maker = std::function<bool(Image& out, std::string& error)>;
    // Makes the picture at another size (its content scaled to fit that size, keeping its
    // proportions): the levels a picture drawn small on the interface is drawn from (see Small).
    using SizedMaker = std::function<bool(int width, int height, Image& out, std::string& error)>;
    Texture(int width, int height, Maker make, std::string name, SizedMaker atSize = {});
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // The straight RGBA pixels (made again from the blitters' copy if that let go of them).
    const Image& image() const {
        Ready();
        if (released_) Restore();
        return image_;
    }
    // Makes a deferred picture now, on whichever thread asks first (others wait for it); nothing for
    // a picture made already.
    void Prepare() const { Ready(); }
    bool Prepared() const { return !deferred_ || made_.load(std::memory_order_acquire); }
    // Different for every texture the process makes, never reused: a key for kept copies.
    uint64_t serial() const { return serial_; }
    // Its size, without making a deferred picture.
    int width() const { return deferred_ ? width_ : image_.width; }
    int height() const { return deferred_ ? height_ : image_.height; }

    // A picture that can be made at other sizes (a document), drawn on the interface at half its size
    // or less (a backdrop's thumbnail on a button), is drawn from a level: the picture made anew at
    // its size halved once or more, the smallest level still as large as the drawing, and scaled from
    // there. Levels cost a fraction of the whole picture, look sharper than the whole scaled far down,
    // and depend only on the size drawn, so a frame looks the same whatever was drawn before it.
    // Whether a drawing that size takes a level:
    bool HasLevelFor(int w, int h) const { return LevelFor(w, h) > 0; }
    // The drawing from its level, w × h and mirrored as asked, for the headless blitters (kept while
    // it is drawn that size); nullptr if the level cannot be made (draw the whole picture).
    const BlitSource* Small(int w, int h, bool mirrorX, bool mirrorY, LinearScale& cpu, bool& opaque);
    // The level as the live renderer's texture, to be drawn scaled to w × h.
    SDL_Texture* SmallFor(SDL_Renderer* renderer, uint64_t rendererId, int w, int h, bool& opaque);
    // The same drawing as Small, made at exactly w x h (mirrored as asked) and kept in a texture of
    // the renderer while it is drawn the same way: SDL's software renderer then copies it rather than
    // scaling a level every frame.
    SDL_Texture* SmallExactFor(SDL_Renderer* renderer, uint64_t rendererId, int w, int h, bool mirrorX,
                               bool mirrorY, LinearScale& cpu, bool& opaque);
    // Every pixel fully opaque: drawn without blending when untinted.
    bool opaque() const {
        Ready();
        return opaque_;
    }

    // The copy on the live renderer, created on first use (nullptr if it cannot be made).
    SDL_Texture* For(SDL_Renderer* renderer, uint64_t rendererId);
    // The pixels as the headless frame's own blitters take them, converted on first use; the RGBA
    // pixels are let go of then (a picture is not held twice), and made again if asked for.
    const BlitSource& Pixels();
    // For the software renderer, which scales and mirrors slowly: the texture already scaled to w × h
    // (and mirrored), made by the renderer itself on the second frame in a row that asks for the same
    // size (or the second time in one frame), so pictures that keep their size on screen are only
    // scaled once. A picture drawn at several sizes a frame (a backdrop and its thumbnail) keeps a copy
    // for each. Empty: draw the plain copy scaled instead. Asked for `pixels`, the scaled copy is read
    // back once into memory for the headless frame's blitters and kept only there; given `cpu`, the
    // headless copy is scaled by it instead, without SDL. Given `budget` (pixels), a copy is made only
    // while some is left, and its pixels are taken from it (the first may take more than there is).
    struct Scaled {
        SDL_Texture* gpu = nullptr;
        const BlitSource* pixels = nullptr;
    };
    Scaled Prescaled(SDL_Renderer* renderer, uint64_t rendererId, uint64_t frame, int w, int h, bool mirrorX,
                     bool mirrorY, bool pixels, LinearScale* cpu = nullptr, long long* budget = nullptr);

  private:
    struct Variant {
        SDL_Texture* gpu = nullptr;
        std::unique_ptr<BlitSource> pixels;
        int w = 0, h = 0;
        bool mirrorX = false, mirrorY = false;
        uint64_t lastUse = 0;
        bool Made() const { return gpu || pixels; }
    };
    struct Asked {
        int w = 0, h = 0;
        bool mirrorX = false, mirrorY = false;
        uint64_t frame = 0;
    };
    struct Level {
        std::unique_ptr<BlitSource> pixels;
        SDL_Texture* gpu = nullptr;
        uint64_t owner = 0;  // the renderer `gpu` belongs to
        bool opaque = false;
        bool failed = false;  // could not be made: the whole picture is drawn instead
    };
    static constexpr int kLevels = 6;  // halved up to six times
    // The level a drawing w × h takes (0: none, the whole picture).
    int LevelFor(int w, int h) const;
    // Makes level k's pixels (1 ≤ k ≤ kLevels); false if it cannot.
    bool MakeLevel(int k, Image& out) const;
    void DropLevels();
    static constexpr int kVariants = 2;
    static constexpr int kAsked = 4;
    void DropVariants();
    // Scales into a new target texture with the renderer; nullptr if it cannot.
    SDL_Texture* Scale(SDL_Renderer* renderer, SDL_Texture* plain, int w, int h, bool mirrorX, bool mirrorY);
    // Whether this size was asked for this frame or the one before; records the ask either way.
    bool AskedRecently(uint64_t frame, int w, int h, bool mirrorX, bool mirrorY);

    void Ready() const {
        if (deferred_) std::call_once(once_, [this] { Make(); });
    }
    void Make() const;
    void Restore() const;
    mutable bool released_ = false;  // image_ keeps its size, not its pixels, which pixels_ holds

    // Written once, by whichever thread makes a deferred picture, before anyone reads them.
    mutable Image image_;
    mutable bool opaque_ = false;
    mutable Maker make_;
    SizedMaker atSize_;
    Level levels_[kLevels];  // levels_[k - 1] is level k
    // The last drawing made from a level, kept while it is drawn the same way.
    struct DrawnWay {
        int level = 0, w = 0, h = 0;
        bool mirrorX = false, mirrorY = false;
        bool operator==(const DrawnWay&) const = default;
    };
    struct Drawn {
        BlitSource pixels;
        DrawnWay way;
        // Its copy in a renderer's texture (SmallExactFor), and what that copy holds.
        SDL_Texture* gpu = nullptr;
        uint64_t owner = 0;
        int gpuW = 0, gpuH = 0;
        DrawnWay held;
        bool holds = false;  // false once the pixels change
    } drawn_;
    mutable std::once_flag once_;
    mutable std::atomic<bool> made_{false};
    bool deferred_ = false;
    int width_ = 0, height_ = 0;
    std::string name_;
    uint64_t serial_;
    SDL_Texture* gpu_ = nullptr;
    std::unique_ptr<BlitSource> pixels_;
    uint64_t owner_ = 0;  // the renderer the GPU copies belong to
    Variant variants_[kVariants];
    Asked asked_[kAsked];  // sizes asked for lately and not made yet
    uint64_t uses_ = 0;
};

}  // namespace vel
