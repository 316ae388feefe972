/*
 * Keeps one picture and hands out copies of it fit for drawing: the whole picture uploaded to the
 * renderer, smaller levels made anew at halved sizes, and copies scaled to the exact size drawn. A
 * deferred picture is produced by its maker function, with a placeholder standing in when that
 * fails. Each GPU copy is tied to the id of the renderer it was made for; on a mismatch the handle
 * is forgotten, not destroyed. Scaled copies sit in a few reused slots, so a returned pointer
 * holds only until its slot is refilled.
 */
#include "platform/render/Texture.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <vector>

#include "platform/core/Log.h"
#include "platform/render/Draw.h"
#include "platform/render/LinearScale.h"
#include "platform/render/Renderer.h"

namespace vel {

namespace {
// Counts from 1 and is atomic, so textures constructed on different threads still get different
// serials.
std::atomic<uint64_t> nextSerial{1};
}

namespace {
bool AllOpaque(const Image& img) {
    bool opaque = !img.Empty();
    // Starts at 3 because alpha is the fourth byte of each RGBA pixel; the scan stops at the first
    // one below 255. An empty image counts as not opaque.
    for (size_t i = 3; opaque && i < img.rgba.size(); i += 4) opaque = img.rgba[i] == 255;
    return opaque;
}

// A texture of the live renderer holding the image, blended and linearly scaled when drawn.
SDL_Texture* Upload(SDL_Renderer* renderer, const Image& img) {
    // ARGB8888 is what the software renderer's frame uses, so its blits need no conversion.
    SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                       img.width, img.height);
    if (!t) return nullptr;
    std::vector<uint8_t> argb(img.rgba.size());
    SDL_ConvertPixels(img.width, img.height, SDL_PIXELFORMAT_RGBA32, img.rgba.data(), img.width * 4,
                      SDL_PIXELFORMAT_ARGB8888, argb.data(), img.width * 4);
    SDL_UpdateTexture(t, nullptr, argb.data(), img.width * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    return t;
}
}  // namespace

Texture::Texture(Image image) : image_(std::move(image)), serial_(nextSerial++) {
    // Reads the member, since the parameter has already been moved from.
    opaque_ = AllOpaque(image_);
}

// The size is stated up front, so it is known before anything is made; Make holds the maker to it.
// Without atSize, LevelFor gives 0 and the small levels are never used.
Texture::Texture(int width, int height, Maker make, std::string name, SizedMaker atSize)
    : make_(std::move(make)),
      atSize_(std::move(atSize)),
      deferred_(true),
      width_(width),
      height_(height),
      name_(std::move(name)),
      serial_(nextSerial++) {}

void Texture::Make() const {
    Image img;
    std::string error;
    if (!make_(img, error)) {
        Log::Error("picture " + name_ + ": " + error + " (drawn as a placeholder)");
        img = {};
    } else if (img.width != width_ || img.height != height_) {
        // A picture of another size is refused, because LevelFor works out its halvings from
        // width_ and height_ and not from the image.
        Log::Error("picture " + name_ + ": made at " + std::to_string(img.width) + "x" +
                   std::to_string(img.height) + " rather than " + std::to_string(width_) + "x" +
                   std::to_string(height_) + " (drawn as a placeholder)");
        img = {};
    }
    if (img.Empty()) img = Sprite::Placeholder(width_, height_)->texture->image();
    image_ = std::move(img);
    opaque_ = AllOpaque(image_);
    make_ = {};  // lets go of what it held (a document's bytes)
    // Stored last, with release order: a thread that sees made_ set through an acquire load also
    // sees the finished image_ and opaque_.
    made_.store(true, std::memory_order_release);
}

Texture::~Texture() {
    // A renderer that has gone freed its textures with it; only the live one's copies are ours to free.
    if (Renderer::IsLive(owner_)) {
        // gpu_ and the variants share owner_, so one check covers them; drawn_ and each level
        // record their own owner and are checked apart.
        if (gpu_) SDL_DestroyTexture(gpu_);
        DropVariants();
    }
    if (drawn_.gpu && Renderer::IsLive(drawn_.owner)) SDL_DestroyTexture(drawn_.gpu);
    DropLevels();
}

// Destroys without asking who owns the copies, so the caller must first know that the renderer in
// owner_ is live.
void Texture::DropVariants() {
    for (auto& v : variants_) {
        if (v.gpu) SDL_DestroyTexture(v.gpu);
        v = {};
    }
}

SDL_Texture* Texture::For(SDL_Renderer* renderer, uint64_t rendererId) {
    if (gpu_ && owner_ == rendererId) return gpu_;
    if (owner_ != rendererId) {
        for (auto& v : variants_) v = {};  // belonged to a renderer that is gone
        for (auto& a : asked_) a = {};
    }
    // Nothing leaks here: gpu_ is either null already or went with its renderer. If the upload
    // below fails it stays null, and the next call tries again.
    gpu_ = nullptr;
    owner_ = rendererId;
    const Image& img = image();
    if (img.Empty()) return nullptr;
    gpu_ = Upload(renderer, img);
    return gpu_;
}

void Texture::DropLevels() {
    for (auto& l : levels_) {
        if (l.gpu && Renderer::IsLive(l.owner)) SDL_DestroyTexture(l.gpu);
        l = {};
    }
}

namespace {
int Halved(int side, int k) {
    // Divides by 2 to the power k, rounding up, so a side of at least 1 never becomes 0: 5 gives 3
    // at k = 1 and 2 at k = 2.
    return (side + (1 << k) - 1) >> k;
}
}  // namespace

// Finds the deepest halving that still covers w x h, so that drawing from it never enlarges. A
// 400x300 picture drawn at 90x70 gets level 2 (100x75), as level 3 (50x38) is too small. 0 means
// the whole picture.
int Texture::LevelFor(int w, int h) const {
    if (!atSize_ || w <= 0 || h <= 0) return 0;
    int k = 0;
    while (k < kLevels && Halved(width_, k + 1) >= w && Halved(height_, k + 1) >= h) ++k;
    return k;
}

bool Texture::MakeLevel(int k, Image& out) const {
    // The maker keeps the picture's proportions, so a level may come out a pixel short on one side.
    std::string error;
    return atSize_(Halved(width_, k), Halved(height_, k), out, error) && !out.Empty();
}

// Gives the level itself when it already has the size asked for and no mirroring is wanted,
// otherwise a copy scaled into drawn_. That is a single slot, so a call for another size or
// mirroring overwrites what an earlier pointer shows.
const BlitSource* Texture::Small(int w, int h, bool mirrorX, bool mirrorY, LinearScale& cpu, bool& opaque) {
    const int k = LevelFor(w, h);
    if (k == 0) return nullptr;
    Level& level = levels_[k - 1];
    if (!level.pixels) {
        Image img;
        // A picture that cannot be made at a level is drawn whole, which logs what is wrong with it.
        if (level.failed || !MakeLevel(k, img)) {
            // Remembered so that a maker that fails is not run again at every draw. SmallFor sets
            // and heeds the same flag.
            level.failed = true;
            return nullptr;
        }
        level.pixels = std::make_unique<BlitSource>(img);
        level.opaque = AllOpaque(img);
    }
    opaque = level.opaque;
    const BlitSource& from = *level.pixels;
    if (from.width() == w && from.height() == h && !mirrorX && !mirrorY) return &from;
    Drawn& d = drawn_;
    const DrawnWay way{k, w, h, mirrorX, mirrorY};
    if (d.way != way) {
        // The memory is used again: a picture pulsing between sizes allocates nothing once grown.
        d.pixels.Resize(w, h);
        cpu.Scale({from.Row(0), from.width(), from.width(), from.height(), &from}, w, h, {0, 0, w, h},
                  mirrorX, mirrorY, d.pixels.MutableRow(0));
        d.pixels.Update();
        // The pixels have changed, so the GPU copy kept by SmallExactFor is out of date until it
        // is uploaded again.
        d.holds = false;
        d.way = way;
    }
    return &d.pixels;
}

SDL_Texture* Texture::SmallFor(SDL_Renderer* renderer, uint64_t rendererId, int w, int h, bool& opaque) {
    const int k = LevelFor(w, h);
    if (k == 0) return nullptr;
    Level& level = levels_[k - 1];
    if (level.gpu && level.owner != rendererId) level.gpu = nullptr;  // its renderer is gone, and it
    if (!level.gpu) {
        Image img;
        // The order matters: a level known to have failed skips the maker, and the upload is tried
        // only with a picture in hand.
        if (level.failed || !MakeLevel(k, img) || !(level.gpu = Upload(renderer, img))) {
            level.failed = true;
            return nullptr;
        }
        level.owner = rendererId;
        level.opaque = AllOpaque(img);
    }
    opaque = level.opaque;
    return level.gpu;
}

// Uploads what Small gives at exactly w x h, so the renderer need not scale it. One GPU texture is
// kept and filled again when only the level or mirroring changes; a new size replaces it.
SDL_Texture* Texture::SmallExactFor(SDL_Renderer* renderer, uint64_t rendererId, int w, int h, bool mirrorX,
                                    bool mirrorY, LinearScale& cpu, bool& opaque) {
    const BlitSource* pixels = Small(w, h, mirrorX, mirrorY, cpu, opaque);
    if (!pixels || pixels->width() != w || pixels->height() != h) return nullptr;
    Drawn& d = drawn_;
    if (d.gpu && d.owner != rendererId) d.gpu = nullptr;  // its renderer is gone, and it with it
    const DrawnWay way{LevelFor(w, h), w, h, mirrorX, mirrorY};
    if (d.gpu && d.holds && d.held == way) return d.gpu;
    if (!d.gpu || d.gpuW != w || d.gpuH != h) {
        if (d.gpu) SDL_DestroyTexture(d.gpu);
        d.gpu = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
        if (!d.gpu) return nullptr;
        SDL_SetTextureBlendMode(d.gpu, SDL_BLENDMODE_BLEND);
        d.owner = rendererId;
        d.gpuW = w;
        d.gpuH = h;
    }
    SDL_UpdateTexture(d.gpu, nullptr, pixels->Row(0), w * 4);
    d.holds = true;
    d.held = way;
    return d.gpu;
}

bool Texture::AskedRecently(uint64_t frame, int w, int h, bool mirrorX, bool mirrorY) {
    Asked* slot = &asked_[0];
    for (auto& a : asked_) {
        if (a.w == w && a.h == h && a.mirrorX == mirrorX && a.mirrorY == mirrorY) {
            // True when the same size and mirroring was last asked for in this frame or the one
            // before: last asked in frame 10, it is recent in 11 but not in 12.
            const bool recent = a.frame + 1 >= frame;
            a.frame = frame;
            return recent;
        }
        // Tracks the entry asked for longest ago, which a new size overwrites.
        if (a.frame < slot->frame) slot = &a;
    }
    *slot = {w, h, mirrorX, mirrorY, frame};
    return false;
}

const BlitSource& Texture::Pixels() {
    if (!pixels_) {
        pixels_ = std::make_unique<BlitSource>(image());
        // Swapping with an empty vector gives the memory back, which clear() would not. The width
        // and height stay in image_, and Restore needs them.
        std::vector<uint8_t>().swap(image_.rgba);
        released_ = !image_.Empty();
    }
    return *pixels_;
}

// Rebuilds the RGBA bytes that Pixels let go of, so pixels_ must exist. Each pixel is a 32-bit
// ARGB value: 0x80FF4000 becomes the bytes 255, 64, 0, 128.
void Texture::Restore() const {
    released_ = false;
    const int w = image_.width, h = image_.height;
    image_.rgba.resize(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y) {
        const uint32_t* in = pixels_->Row(y);
        uint8_t* out = &image_.rgba[static_cast<size_t>(y) * w * 4];
        for (int x = 0; x < w; ++x, out += 4) {
            const uint32_t p = in[x];
            out[0] = static_cast<uint8_t>(p >> 16);
            out[1] = static_cast<uint8_t>(p >> 8);
            out[2] = static_cast<uint8_t>(p);
            out[3] = static_cast<uint8_t>(p >> 24);
        }
    }
}

Texture::Scaled Texture::Prescaled(SDL_Renderer* renderer, uint64_t rendererId, uint64_t frame, int w, int h,
                                   bool mirrorX, bool mirrorY, bool pixels, LinearScale* cpu,
                                   long long* budget) {
    // Comes before the search below, because For clears variants left by a renderer that is gone.
    // With cpu given, no GPU copy is made.
    SDL_Texture* plain = cpu ? nullptr : For(renderer, rendererId);
    Ready();
    if ((!plain && !cpu) || w <= 0 || h <= 0 || image_.Empty()) return {};
    ++uses_;
    for (auto& v : variants_) {
        if (v.Made() && v.w == w && v.h == h && v.mirrorX == mirrorX && v.mirrorY == mirrorY) {
            v.lastUse = uses_;
            return {v.gpu, v.pixels.get()};
        }
    }
    // A size seen for the first time may be one step of a zoom; wait for it to repeat.
    if (!AskedRecently(frame, w, h, mirrorX, mirrorY)) return {};
    const long long area = static_cast<long long>(w) * h;
    if (budget) {
        // Only a spent budget refuses, so the last copy may overrun it: with 100 left, an area of
        // 5000 is still made and leaves -4900. The request has been noted by then, so asking again
        // next frame counts as a repeat.
        if (*budget <= 0) return {};
        *budget -= area;
    }

    // Takes the first slot with nothing made in it, or else the one used longest ago.
    Variant* slot = &variants_[0];
    for (auto& v : variants_) {
        if (!v.Made() || v.lastUse < slot->lastUse) slot = &v;
        if (!v.Made()) break;
    }
    if (slot->gpu) SDL_DestroyTexture(slot->gpu);
    // The memory of the copy replaced is used again: a picture pulsing between sizes allocates
    // nothing once its copies have grown to its largest size.
    std::unique_ptr<BlitSource> reuse = std::move(slot->pixels);
    *slot = {};
    if (cpu) {
        if (!reuse) reuse = std::make_unique<BlitSource>();
        reuse->Resize(w, h);
        const BlitSource& from = Pixels();
        cpu->Scale({from.Row(0), from.width(), from.width(), from.height(), &from}, w, h, {0, 0, w, h},
                   mirrorX, mirrorY, reuse->MutableRow(0));
        reuse->Update();
        slot->pixels = std::move(reuse);
    } else if (SDL_Texture* scaled = Scale(renderer, plain, w, h, mirrorX, mirrorY)) {
        // The caller wants pixels, so the scaled texture serves only to be read back and is then
        // destroyed, after the earlier render target is put back.
        if (pixels) {
            std::vector<uint32_t> argb(static_cast<size_t>(w) * h);
            SDL_Texture* target = SDL_GetRenderTarget(renderer);
            SDL_SetRenderTarget(renderer, scaled);
            const bool read =
                SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, argb.data(), w * 4) == 0;
            SDL_SetRenderTarget(renderer, target);
            SDL_DestroyTexture(scaled);
            if (!read) return {};
            slot->pixels = std::make_unique<BlitSource>(w, h, std::move(argb));
        } else {
            slot->gpu = scaled;
        }
    } else {
        return {};
    }
    // Reached only once a copy exists; the early returns above leave the slot reset.
    slot->w = w;
    slot->h = h;
    slot->mirrorX = mirrorX;
    slot->mirrorY = mirrorY;
    slot->lastUse = uses_;
    return {slot->gpu, slot->pixels.get()};
}

SDL_Texture* Texture::Scale(SDL_Renderer* renderer, SDL_Texture* plain, int w, int h, bool mirrorX,
                            bool mirrorY) {
    SDL_Texture* scaled =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!scaled) return nullptr;
    // Scale with the renderer itself, so the pixels are the ones a direct scaled draw would give.
    SDL_Texture* target = SDL_GetRenderTarget(renderer);
    SDL_Rect clip;
    // The clip is read before the target changes and put back after it is restored, so the
    // caller's drawing goes on as before.
    const bool clipped = SDL_RenderIsClipEnabled(renderer);
    SDL_RenderGetClipRect(renderer, &clip);
    SDL_SetRenderTarget(renderer, scaled);
    SDL_RenderSetClipRect(renderer, nullptr);
    // Copies colour and alpha as they are; blending would mix in whatever the new target holds.
    // The mods are reset because a tint or fade from an earlier draw would be baked into the kept
    // copy.
    SDL_SetTextureBlendMode(plain, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(plain, 255, 255, 255);
    SDL_SetTextureAlphaMod(plain, 255);
    const int flip = (mirrorX ? SDL_FLIP_HORIZONTAL : 0) | (mirrorY ? SDL_FLIP_VERTICAL : 0);
    SDL_RenderCopyEx(renderer, plain, nullptr, nullptr, 0.0, nullptr, static_cast<SDL_RendererFlip>(flip));
    SDL_SetRenderTarget(renderer, target);
    SDL_RenderSetClipRect(renderer, clipped ? &clip : nullptr);
    SDL_SetTextureBlendMode(scaled, SDL_BLENDMODE_BLEND);
    return scaled;
}

}  // namespace vel
