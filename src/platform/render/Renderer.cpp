#include "platform/render/Renderer.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <mutex>

#include "platform/content/AssetStore.h"
#include "platform/core/Log.h"
#include "platform/core/PerEngine.h"
#include "platform/io/BackgroundWrites.h"
#include "platform/io/Png.h"
#include "platform/render/LinearScale.h"
#include "platform/render/SoftFrame.h"
#include "platform/render/Texture.h"
#include "platform/render/WindowRenderer.h"

namespace vel {

namespace {

using Renderers = PerEngine<Renderer>;

SDL_Rect ToSdl(const PixelRect& r) {
    return {r.x0, r.y0, r.Width(), r.Height()};
}

// The pixels SDL's software renderer fills for a rectangle: corner and size truncated, at least one
// pixel each way (whatever the sign of the size). Values far off the screen are held to a range that
// converts to int.
PixelRect SdlFillArea(Rect r) {
    auto whole = [](float v) { return static_cast<int>(std::clamp(v, -1.0e9f, 1.0e9f)); };
    const int x = whole(r.x), y = whole(r.y);
    return {x, y, x + std::max(whole(r.w), 1), y + std::max(whole(r.h), 1)};
}

BlitTint TintBytes(Color c) {
    return {Color::Byte(c.r), Color::Byte(c.g), Color::Byte(c.b), Color::Byte(c.a)};
}

}  // namespace

Renderer::Renderer(RendererOptions options)
    : options_(std::move(options)), writeErrors_(std::make_shared<WriteErrors>()) {
    options_.screenWidth = std::max(options_.screenWidth, 1);
    options_.screenHeight = std::max(options_.screenHeight, 1);
}

Renderer::~Renderer() {
    BackgroundWrites::Wait();
    ReportWriteErrors();
    if (id_ != 0) Renderers::Leave(id_);
    // Destroying the SDL renderer frees every texture made with it; with a target still set it
    // leaks the target's bookkeeping, so the frame target goes first.
    if (sdl_ && (full_ || small_)) {
        SDL_SetRenderTarget(sdl_, nullptr);
        if (full_) SDL_DestroyTexture(full_);
        if (small_) SDL_DestroyTexture(small_);
    }
    if (sdl_) SDL_DestroyRenderer(sdl_);
    if (surface_) SDL_FreeSurface(surface_);
    if (window_) SDL_DestroyWindow(window_);
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

Renderer* Renderer::Current() {
    return Renderers::Current();
}

bool Renderer::IsLive(uint64_t id) {
    return Renderers::IsLive(id);
}

bool Renderer::Open(std::string& error) {
    if (sdl_) return true;
    const int w = options_.screenWidth, h = options_.screenHeight;
    if (options_.window) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            error = std::string("cannot open a display: ") + SDL_GetError();
            return false;
        }
        videoStarted_ = true;
        // The click that brings the window back to the front is a tap on the game too, as on a phone's
        // screen, rather than swallowed as mere focus.
        SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
        Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
        if (options_.hidden) flags |= SDL_WINDOW_HIDDEN;
        if (options_.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        window_ = SDL_CreateWindow(options_.title.c_str(), options_.windowX, options_.windowY,
                                   options_.windowWidth, options_.windowHeight, flags);
        if (!window_) {
            error = std::string("cannot open a window: ") + SDL_GetError();
            return false;
        }
        if (options_.minWidth > 0 && options_.minHeight > 0)
            SDL_SetWindowMinimumSize(window_, options_.minWidth, options_.minHeight);
        std::string chosen;
        sdl_ = CreateWindowRenderer(window_, chosen);
        if (sdl_) Log::Info("window: drawing with " + chosen);
        if (!sdl_) {
            error = std::string("cannot create a renderer: ") + SDL_GetError();
            return false;
        }
        full_ = SDL_CreateTexture(sdl_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
        if (!full_) {
            error = std::string("cannot create the frame target: ") + SDL_GetError();
            return false;
        }
        SDL_SetTextureScaleMode(full_, SDL_ScaleModeLinear);
        SDL_GetRendererOutputSize(sdl_, &outputW_, &outputH_);  // the window's, while no target is set
        frame_ = full_;
        SDL_SetRenderTarget(sdl_, frame_);
    } else {
        // The software renderer needs no video subsystem, so this works with no display at all.
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!surface_) {
            error = std::string("cannot create the frame surface: ") + SDL_GetError();
            return false;
        }
        sdl_ = SDL_CreateSoftwareRenderer(surface_);
        if (!sdl_) {
            error = std::string("cannot create the software renderer: ") + SDL_GetError();
            return false;
        }
        if (options_.ownBlitters && !SDL_MUSTLOCK(surface_) && surface_->pitch % 4 == 0) {
            own_ = std::make_unique<SoftFrame>(static_cast<uint32_t*>(surface_->pixels), w, h,
                                               surface_->pitch / 4);
            // A scaled picture's shown part is at most the screen's width.
            scaledRow_.resize(static_cast<size_t>(w));
            scaledParts_.resize(kScaledParts);
        }
    }
    SDL_RendererInfo info;
    const bool known = SDL_GetRendererInfo(sdl_, &info) == 0;
    software_ = !window_ || (known && (info.flags & SDL_RENDERER_SOFTWARE));
    vsync_ = window_ && known && (info.flags & SDL_RENDERER_PRESENTVSYNC);
    SDL_SetRenderDrawColor(sdl_, 0, 0, 0, 255);
    SDL_RenderClear(sdl_);
    mask_.Resize(w, h);
    id_ = Renderers::Enter(this);
    return true;
}

Vec2 Renderer::ScreenSize() const {
    return {static_cast<float>(options_.screenWidth), static_cast<float>(options_.screenHeight)};
}

bool Renderer::WindowFit(float& scale, Vec2& offset) const {
    if (!window_) return false;
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    if (ww <= 0 || wh <= 0) return false;
    const float sw = static_cast<float>(options_.screenWidth), sh = static_cast<float>(options_.screenHeight);
    scale = std::min(ww / sw, wh / sh);
    offset = {(ww - sw * scale) * 0.5f, (wh - sh * scale) * 0.5f};
    return true;
}

Vec2 Renderer::WindowToScreen(Vec2 p) const {
    float scale = 1;
    Vec2 o;
    if (!WindowFit(scale, o)) return p;
    return {(p.x - o.x) / scale, (p.y - o.y) / scale};
}

Vec2 Renderer::ScreenToWindow(Vec2 p) const {
    float scale = 1;
    Vec2 o;
    if (!WindowFit(scale, o)) return p;
    return {p.x * scale + o.x, p.y * scale + o.y};
}

// ---- the Draw functions ------------------------------------------------------------------------------

void Renderer::FillRect(Rect dst, Color color) {
    if (!sdl_ || clipEmpty_ || color.a <= 0) return;
    if (listing_) {
        List(Look::Kind::Fill, color, SdlFillArea(dst));
        return;
    }
    if (own_) {
        BeforeOwnDraw();
        own_->Fill(SdlFillArea(dst), TintBytes(color), color.a < 1);
        return;
    }
    SDL_SetRenderDrawBlendMode(sdl_, color.a >= 1 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(sdl_, Color::Byte(color.r), Color::Byte(color.g), Color::Byte(color.b),
                           Color::Byte(color.a));
    dst = Device(dst);
    const SDL_FRect r{dst.x, dst.y, dst.w, dst.h};
    SDL_RenderFillRectF(sdl_, &r);
}

void Renderer::Picture(const Sprite& sprite, Rect dst, Color tint, bool flipX, bool flipY, bool onInterface) {
    if (!sdl_ || clipEmpty_ || tint.a <= 0 || !sprite.texture) return;
    if (dst.w < 0) {
        dst.x += dst.w;
        dst.w = -dst.w;
        flipX = !flipX;
    }
    if (dst.h < 0) {
        dst.y += dst.h;
        dst.h = -dst.h;
        flipY = !flipY;
    }
    // In the pixels of the frame: a window draws the screen at its own size, each picture made for
    // the size it is shown at.
    dst = Device(dst);
    const PixelRect px = PixelRect::Covering(dst);
    // A picture wholly outside the clip (a drawer slid off the screen) is neither drawn nor made.
    if (px.Intersect(PixelRect::Covering(Device(CurrentClip()))).Empty()) return;
    if (listing_) {
        Drawing& d = List(Look::Kind::Picture, tint, px);
        d.look.source = sprite.texture->serial();
        d.look.src = sprite.rect;
        d.look.flipX = flipX;
        d.look.flipY = flipY;
        d.look.onInterface = onInterface;
        d.texture = sprite.texture;
        return;
    }
    drawClipPx_ = own_ ? own_->clip() : PixelRect::Covering(Device(CurrentClip()));
    DrawPicture(*sprite.texture, sprite.rect, px, tint, flipX, flipY, onInterface);
}

void Renderer::DrawPicture(Texture& texture, Rect rect, const PixelRect& px, Color tint, bool flipX,
                           bool flipY, bool onInterface) {
    const Rect& r = rect;
    if (onInterface && r.x == 0 && r.y == 0 && r.w == static_cast<float>(texture.width()) &&
        r.h == static_cast<float>(texture.height()) && SmallPicture(texture, px, flipX, flipY, tint))
        return;
    const uint8_t alpha = Color::Byte(tint.a);
    // Opaque pictures are copied rather than blended: the same pixels, much less work.
    const bool blends = !(texture.opaque() && alpha == 255);
    const SDL_BlendMode blend = blends ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE;
    const SDL_Rect src{static_cast<int>(rect.x), static_cast<int>(rect.y), static_cast<int>(rect.w),
                       static_cast<int>(rect.h)};
    // (Its size alone: the RGBA pixels may have been let go of for the blitters' copy.)
    const bool whole = src.x == 0 && src.y == 0 && src.w == texture.width() && src.h == texture.height();
    const bool reshaped = px.Width() != src.w || px.Height() != src.h || flipX || flipY;
    if (own_ && OwnPicture(texture, src, px, whole, reshaped, flipX, flipY, tint, blends)) return;
    SDL_Texture* tex = texture.For(sdl_, id_);
    if (!tex) return;
    BeforeSdlDraw();
    const long long area = static_cast<long long>(px.Width()) * px.Height();
    // (The engine's blitters asked for their own prescaled copy already.)
    if (!own_ && software_ && whole && reshaped &&
        area <= 2LL * options_.screenWidth * options_.screenHeight) {
        if (SDL_Texture* pre =
                texture.Prescaled(sdl_, id_, frames_, px.Width(), px.Height(), flipX, flipY, false).gpu) {
            SDL_SetTextureColorMod(pre, Color::Byte(tint.r), Color::Byte(tint.g), Color::Byte(tint.b));
            SDL_SetTextureAlphaMod(pre, alpha);
            SDL_SetTextureBlendMode(pre, blend);
            const SDL_Rect d = ToSdl(px);
            SDL_RenderCopy(sdl_, pre, nullptr, &d);
            return;
        }
    }
    if (reshaped) ++stats_.scaledDraws;
    SDL_SetTextureColorMod(tex, Color::Byte(tint.r), Color::Byte(tint.g), Color::Byte(tint.b));
    SDL_SetTextureAlphaMod(tex, alpha);
    SDL_SetTextureBlendMode(tex, blend);
    // Whole pixels on every renderer: the same picture in a window and headless, and a picture drawn
    // at its own size is a straight copy rather than a scaled one.
    const SDL_Rect d = ToSdl(px);
    if (flipX || flipY) {
        const int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
        SDL_RenderCopyEx(sdl_, tex, &src, &d, 0.0, nullptr, static_cast<SDL_RendererFlip>(flip));
    } else {
        SDL_RenderCopy(sdl_, tex, &src, &d);
    }
}

bool Renderer::SmallPicture(Texture& texture, const PixelRect& px, bool flipX, bool flipY, Color tint) {
    const int w = px.Width(), h = px.Height();
    if (!texture.HasLevelFor(w, h)) return false;
    const uint8_t alpha = Color::Byte(tint.a);
    bool opaque = false;
    if (own_) {
        const BlitSource* pixels = texture.Small(w, h, flipX, flipY, Scaler(), opaque);
        if (!pixels) return false;
        BeforeOwnDraw();
        own_->Draw(*pixels, 0, 0, w, h, px.x0, px.y0, TintBytes(tint), !(opaque && alpha == 255));
        return true;
    }
    // SDL's software renderer scales slowly: in a window the drawing is made at its size (mirrored) and
    // copied.
    SDL_Texture* exact = window_ && software_
                             ? texture.SmallExactFor(sdl_, id_, w, h, flipX, flipY, Scaler(), opaque)
                             : nullptr;
    SDL_Texture* tex = exact ? exact : texture.SmallFor(sdl_, id_, w, h, opaque);
    if (!tex) return false;
    BeforeSdlDraw();
    SDL_SetTextureColorMod(tex, Color::Byte(tint.r), Color::Byte(tint.g), Color::Byte(tint.b));
    SDL_SetTextureAlphaMod(tex, alpha);
    SDL_SetTextureBlendMode(tex, opaque && alpha == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    const SDL_Rect d = ToSdl(px);
    const int flip = exact ? 0 : (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
    SDL_RenderCopyEx(sdl_, tex, nullptr, &d, 0.0, nullptr, static_cast<SDL_RendererFlip>(flip));
    return true;
}

bool Renderer::OwnPicture(Texture& texture, const SDL_Rect& src, const PixelRect& px, bool whole,
                          bool reshaped, bool flipX, bool flipY, Color tint, bool blend) {
    const BlitSource* pixels = nullptr;
    int sx = 0, sy = 0;
    if (!reshaped) {
        if (src.x < 0 || src.y < 0 || src.x + src.w > texture.width() || src.y + src.h > texture.height())
            return false;
        pixels = &texture.Pixels();
        sx = src.x;
        sy = src.y;
    } else {
        const long long area = static_cast<long long>(px.Width()) * px.Height();
        // A whole scaled copy only of a picture shown whole: of one partly off the screen only the
        // shown part is kept (see OwnScaledPicture), which costs less to make.
        // A drawing cut in pieces (around what covers it) uses a copy made already in its later
        // pieces, but asking again is no reason to make one.
        long long none = 0;
        if (whole && area <= 2LL * options_.screenWidth * options_.screenHeight &&
            px.Intersect(drawClipPx_) == px)
            pixels = texture
                         .Prescaled(sdl_, id_, frames_, px.Width(), px.Height(), flipX, flipY, true,
                                    &Scaler(), laterPiece_ || !Affordable(area) ? &none : &prescaleBudget_)
                         .pixels;
        if (!pixels) return OwnScaledPicture(texture, src, px, flipX, flipY, tint, blend);
    }
    BeforeOwnDraw();
    own_->Draw(*pixels, sx, sy, px.Width(), px.Height(), px.x0, px.y0, TintBytes(tint), blend);
    return true;
}

bool Renderer::OwnScaledPicture(Texture& texture, const SDL_Rect& src, const PixelRect& px, bool flipX,
                                bool flipY, Color tint, bool blend) {
    // Only the part of the picture inside the clip is scaled (a backdrop under the make-up camera is
    // drawn at seven screens' size). See ScaledPart for when the scaled pixels are kept.
    const int textureW = texture.width();
    if (src.x < 0 || src.y < 0 || src.w <= 0 || src.h <= 0 || src.x + src.w > textureW ||
        src.y + src.h > texture.height())
        return false;
    // What it shows under the clip it was asked under; of that, only what the frame's clip takes is
    // drawn (a frame drawn again only where it changed).
    const PixelRect shown = px.Intersect(drawClipPx_);
    if (shown.Empty()) return true;

    const uint64_t serial = texture.serial();
    const PixelRect from{src.x, src.y, src.x + src.w, src.y + src.h};
    // What this picture did last frame; else a free record, the one whose memory best fits the shown
    // part (the smallest that holds it, or the largest); else the record unused the longest. Records
    // already used this frame are left alone.
    const size_t need = static_cast<size_t>(shown.Width()) * static_cast<size_t>(shown.Height());
    ScaledPart* part = nullptr;
    ScaledPart* own = nullptr;
    ScaledPart* fits = nullptr;
    ScaledPart* oldest = nullptr;
    auto better = [need](const ScaledPart* best, const ScaledPart& p) {
        if (!best) return true;
        const size_t a = best->pixels.PixelCapacity(), b = p.pixels.PixelCapacity();
        if ((a >= need) != (b >= need)) return b >= need;
        return b >= need ? b < a : b > a;
    };
    for (ScaledPart& p : scaledParts_) {
        // The same drawing again in this frame (another area drawn again) finds its record too.
        if (p.texture == serial && p.src == from && p.drawn == px && p.shown == shown && p.flipX == flipX &&
            p.flipY == flipY) {
            part = &p;
            break;
        }
        if (p.texture && p.lastFrame == frames_) continue;
        if (p.texture == serial) {
            own = &p;
        } else if (!p.texture) {
            if (better(fits, p)) fits = &p;
        } else if (!oldest || p.lastFrame < oldest->lastFrame) {
            oldest = &p;
        }
    }
    const BlitSource& whole = texture.Pixels();
    const LinearScale::Source pixels{whole.Row(0) + static_cast<size_t>(src.y) * textureW + src.x,
                                     textureW,
                                     src.w,
                                     src.h,
                                     &whole,
                                     src.x,
                                     src.y};
    const int w = shown.Width(), h = shown.Height();
    const BlitTint tintBytes = TintBytes(tint);
    BeforeOwnDraw();
    if (part && part->kept) {
        part->lastFrame = frames_;
        own_->Draw(part->pixels, 0, 0, w, h, shown.x0, shown.y0, tintBytes, blend);
        return true;
    }
    ScaledPart* record = part ? nullptr : own ? own : fits ? fits : oldest;
    if (record) {
        // Its memory stays for the next time this picture is kept.
        BlitSource memory = std::move(record->pixels);
        *record = {};
        record->pixels = std::move(memory);
        record->texture = serial;
        record->src = from;
        record->drawn = px;
        record->shown = shown;
        record->flipX = flipX;
        record->flipY = flipY;
        record->lastFrame = frames_;
        record->since = frames_;
    }
    // Kept parts together hold a few screens' worth at most: with frames drawn again only where they
    // change, a kept part saves work only in frames that redraw much of the screen.
    size_t keptPixels = 0;
    for (const ScaledPart& p : scaledParts_)
        if (p.kept && &p != part) keptPixels += p.pixels.PixelCapacity();
    const size_t screen = static_cast<size_t>(options_.screenWidth) * options_.screenHeight;
    // Kept from its second frame drawn this way; in a frame drawn whole (a camera gliding, which
    // repeats a size now and then as it slows) from its third, as a copy serves only the frames after.
    const uint64_t wait = stats_.wholeFrame ? 2 : 1;
    const bool keep = part != nullptr && part->since + wait <= frames_ &&
                      Affordable(static_cast<long long>(need)) && keptPixels + need <= kKeptScreens * screen;
    // A part kept is made whole; else only the rows and columns the frame's clip takes are scaled.
    const PixelRect drawn = keep ? shown : shown.Intersect(own_->clip());
    if (drawn.Empty()) {
        if (part) part->lastFrame = frames_;
        return true;
    }
    const PixelRect within{drawn.x0 - px.x0, drawn.y0 - px.y0, drawn.x1 - px.x0, drawn.y1 - px.y0};
    const int dw = drawn.Width(), dh = drawn.Height();
    ++stats_.scaledDraws;
    stats_.scaledPixels += static_cast<long long>(dw) * dh;
    // The second frame in a row drawn this way: the rows are kept as they are drawn, and their runs
    // found after, so that drawing them later copies what is opaque and skips what is transparent.
    // Keeping costs more than drawing a row at a time, so it shares the frame's budget for copies with
    // the whole ones: when a glide lands, the pictures keep their parts over a few frames.
    if (part) part->lastFrame = frames_;
    if (keep) {
        prescaleBudget_ -= static_cast<long long>(need);
        // Memory too small for the part is traded for that of a record that keeps no pixels (free,
        // or a picture drawn scaled a row at a time) and holds the part.
        if (part->pixels.PixelCapacity() < need) {
            ScaledPart* spare = nullptr;
            for (ScaledPart& p : scaledParts_)
                if (!p.kept && &p != part && better(spare, p)) spare = &p;
            if (spare && spare->pixels.PixelCapacity() >= need) std::swap(part->pixels, spare->pixels);
        }
        part->pixels.Resize(w, h);
        part->pixels.ReserveRuns(static_cast<size_t>(h) * kRunsPerRow);
        part->kept = true;
        part->lastFrame = frames_;
    }
    Scaler().Begin(pixels, px.Width(), px.Height(), within, flipX, flipY);
    // A picture that replaces what it covers (an opaque backdrop) is scaled straight into the frame.
    const bool direct = !keep && !blend && tintBytes.Plain();
    if (direct) own_->BeginReplacing(drawn);
    for (int i = 0; i < dh; ++i) {
        int first = 0, last = 0;
        if (direct) {
            Scaler().Row(i, own_->Pixel(drawn.x0, drawn.y0 + i), first, last);
            continue;
        }
        uint32_t* row = keep ? part->pixels.MutableRow(i) : scaledRow_.data();
        Scaler().Row(i, row, first, last);
        if (first < last)
            own_->DrawPixels(row + first, dw, last - first, 1, drawn.x0 + first, drawn.y0 + i, tintBytes,
                             blend);
    }
    if (keep) part->pixels.Update();
    return true;
}

bool Renderer::Affordable(long long pixels) const {
    // A copy larger than what is left of the frame's budget waits for a frame of its own: the frame
    // makes half a screen of copies, or one larger copy, never both.
    return prescaleBudget_ > 0 && (pixels <= prescaleBudget_ || prescaleBudget_ == PrescaleBudget());
}

LinearScale& Renderer::Scaler() {
    if (!scaler_) scaler_ = std::make_unique<LinearScale>();
    return *scaler_;
}

void Renderer::BeforeSdlDraw() {
    if (!own_) return;
    own_->Settle();
    // A frame drawn from its list sets only the blitters' clip.
    const SDL_Rect clip = ToSdl(own_->clip());
    SDL_RenderSetClipRect(sdl_, &clip);
    sdlDrew_ = true;
    ++stats_.sdlDraws;
}

void Renderer::BeforeOwnDraw() {
    // SDL may hold drawing back in a queue; it must land first.
    if (sdlDrew_) SDL_RenderFlush(sdl_);
    sdlDrew_ = false;
}

void Renderer::PushClip(Rect r) {
    const Rect cur = CurrentClip();
    const float x0 = std::max(cur.x, r.x), y0 = std::max(cur.y, r.y);
    const float x1 = std::min(cur.x + cur.w, r.x + r.w), y1 = std::min(cur.y + cur.h, r.y + r.h);
    clips_.push_back({x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)});
    ApplyClip();
}

void Renderer::PopClip() {
    if (!clips_.empty()) clips_.pop_back();
    ApplyClip();
}

Rect Renderer::CurrentClip() const {
    if (!clips_.empty()) return clips_.back();
    return {0, 0, static_cast<float>(options_.screenWidth), static_cast<float>(options_.screenHeight)};
}

void Renderer::ApplyClip() {
    if (!sdl_) return;
    if (clips_.empty()) {
        clipEmpty_ = false;
        SDL_RenderSetClipRect(sdl_, nullptr);
        if (own_) own_->SetClip({0, 0, options_.screenWidth, options_.screenHeight});
        return;
    }
    const PixelRect p = PixelRect::Covering(Device(clips_.back()));
    clipEmpty_ = p.Empty();
    if (own_) own_->SetClip(p);
    if (!clipEmpty_) {
        const SDL_Rect r = ToSdl(p);
        SDL_RenderSetClipRect(sdl_, &r);
    }
}

// ---- frames ------------------------------------------------------------------------------------------

Image Renderer::ReadFrame() {
    Image img;
    if (!sdl_) return img;
    DrawIfSkipped();
    img.width = options_.screenWidth;
    img.height = options_.screenHeight;
    img.rgba.resize(static_cast<size_t>(img.width) * img.height * 4);
    if (own_) own_->Settle();
    if (window_) BindFrame(true);
    SDL_RenderSetClipRect(sdl_, nullptr);
    if (SDL_RenderReadPixels(sdl_, nullptr, SDL_PIXELFORMAT_RGBA32, img.rgba.data(), img.width * 4) != 0) {
        Log::Error(std::string("cannot read the frame back: ") + SDL_GetError());
        img = {};
    }
    ApplyClip();
    return img;
}

void Renderer::DrawIfSkipped() {
    // A window's frame is drawn at the window's size: a read needs one at the screen's.
    const bool small = window_ && frame_ != full_;
    if (!small && (drawEveryFrame_ || lastDrawn_ || !sdl_ || !drawing_)) return;
    drawNext_ = true;
    drawFull_ = small;
    Draw();
    drawFull_ = false;
}

bool Renderer::ReadFrameArgb(std::vector<uint32_t>& out) {
    if (!sdl_) return false;
    DrawIfSkipped();
    const int w = options_.screenWidth, h = options_.screenHeight;
    out.resize(static_cast<size_t>(w) * h);
    if (own_) own_->Settle();
    if (window_) BindFrame(true);
    SDL_RenderSetClipRect(sdl_, nullptr);
    const bool read = SDL_RenderReadPixels(sdl_, nullptr, SDL_PIXELFORMAT_ARGB8888, out.data(), w * 4) == 0;
    if (!read) Log::Error(std::string("cannot read the frame back: ") + SDL_GetError());
    ApplyClip();
    return read;
}

void Renderer::CaptureToFile(std::filesystem::path file) {
    captures_.push_back(std::move(file));
}

bool Renderer::SaveFrame(const std::filesystem::path& file, std::string& error) {
    Image img = ReadFrame();
    if (img.Empty()) {
        error = "no frame to save";
        return false;
    }
    return Png::EncodeFile(img, file, error);
}

void Renderer::ReportWriteErrors() {
    std::vector<std::string> errors;
    {
        std::lock_guard lock(writeErrors_->mutex);
        errors.swap(writeErrors_->errors);
    }
    for (const auto& e : errors) Log::Error("screen capture: " + e);
}

void Renderer::ReleaseScaledParts() {
    size_t freeMemory = 0;
    for (ScaledPart& p : scaledParts_) {
        if (p.texture && p.lastFrame != frames_) {
            p.texture = 0;
            p.kept = false;
        }
        if (!p.texture) freeMemory += p.pixels.PixelCapacity();
    }
    const size_t freeLimit =
        kFreeScaledScreens * static_cast<size_t>(options_.screenWidth) * options_.screenHeight;
    while (freeMemory > freeLimit) {
        ScaledPart* oldest = nullptr;
        for (ScaledPart& p : scaledParts_)
            if (!p.texture && p.pixels.PixelCapacity() > 0 && (!oldest || p.lastFrame < oldest->lastFrame))
                oldest = &p;
        if (!oldest) break;
        freeMemory -= oldest->pixels.PixelCapacity();
        *oldest = {};
    }
}

void Renderer::EndOfFrame() {
    ReportWriteErrors();
    // A picture not drawn scaled this frame lets go of its record. The record's memory stays for the
    // next picture that keeps its scaled pixels: a glide back and forth allocates nothing once the
    // records have grown, and a new picture does not wait for the system to hand it fresh pages. Free
    // records hold a few screens' worth at most; those unused the longest let go of theirs first.
    // (Only after a frame drawn whole: one drawn again in parts did not draw every picture it shows.)
    if (releaseParts_) ReleaseScaledParts();
    releaseParts_ = false;
    if (!captures_.empty()) {
        // Copied once, on this thread, before the next frame draws over it, in the frame's own pixel
        // format (a plain copy); turned into RGBA and encoded in the background.
        // Read while drawing, under the notices. A capture asked for after this frame drew (at its end)
        // draws it again, which reads it on the way.
        if (!captureFrame_) Draw();
        auto frame = std::move(captureFrame_);
        if (!frame) {
            frame = std::make_shared<std::vector<uint32_t>>();
            if (!ReadFrameArgb(*frame)) frame.reset();
        }
        if (frame) {
            const int w = options_.screenWidth, h = options_.screenHeight;
            for (auto& file : captures_) {
                BackgroundWrites::Submit([frame, file, w, h, failures = writeErrors_] {
                    Image img;
                    img.width = w;
                    img.height = h;
                    img.rgba.resize(static_cast<size_t>(w) * h * 4);
                    SDL_ConvertPixels(w, h, SDL_PIXELFORMAT_ARGB8888, frame->data(), w * 4,
                                      SDL_PIXELFORMAT_RGBA32, img.rgba.data(), w * 4);
                    std::string error;
                    if (!Png::EncodeFile(img, file, error)) {
                        std::lock_guard lock(failures->mutex);
                        failures->errors.push_back(error);
                    }
                });
            }
        }
        captures_.clear();
    }
    if (window_ && drawing_) Present();
    // With the frame on screen, the rest of the scene's pictures are made in the background. (Headless
    // runs make only the pictures they draw.)
    if (window_ && lastDrawn_)
        if (AssetStore* store = AssetStore::Current()) store->PrepareInBackground();
}

void Renderer::ShowWindow() {
    if (!window_) return;
    SDL_ShowWindow(window_);
    Present();
}

void Renderer::Represent() {
    if (window_ && drawing_ && frames_ > 0) Present();
}

void Renderer::Present() {
    SDL_SetRenderTarget(sdl_, nullptr);
    SDL_RenderSetClipRect(sdl_, nullptr);
    // The window's size in pixels (SDL answers the target's while one is set); the next frame is
    // drawn for it.
    SDL_GetRendererOutputSize(sdl_, &outputW_, &outputH_);
    const Color bars = options_.letterbox;
    SDL_SetRenderDrawColor(sdl_, Color::Byte(bars.r), Color::Byte(bars.g), Color::Byte(bars.b), 255);
    SDL_RenderClear(sdl_);
    // The frame drawn at the window's size is a straight copy; one drawn at the screen's (a capture's)
    // is scaled into place.
    const SDL_Rect dst = ToSdl(WindowArea());
    SDL_SetTextureBlendMode(frame_, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(sdl_, frame_, nullptr, &dst);
    SDL_RenderPresent(sdl_);
    SDL_SetRenderTarget(sdl_, frame_);
}

PixelRect Renderer::WindowArea() const {
    const int ow = outputW_, oh = outputH_;
    const float sw = static_cast<float>(options_.screenWidth), sh = static_cast<float>(options_.screenHeight);
    const float scale = std::max(std::min(ow / sw, oh / sh), 0.0f);
    const int w = std::max(1, static_cast<int>(std::lround(sw * scale)));
    const int h = std::max(1, static_cast<int>(std::lround(sh * scale)));
    const int x = (ow - w) / 2, y = (oh - h) / 2;
    return {x, y, x + w, y + h};
}

void Renderer::BindFrame(bool full) {
    const PixelRect area = WindowArea();
    const int w = area.Width(), h = area.Height();
    // Never drawn larger than the screen: a window bigger than that shows the frame scaled up.
    if (full || w >= options_.screenWidth || h >= options_.screenHeight) {
        frame_ = full_;
        deviceX_ = deviceY_ = 1;
    } else {
        if (!small_ || smallW_ != w || smallH_ != h) {
            if (small_) {
                if (frame_ == small_) SDL_SetRenderTarget(sdl_, nullptr);
                SDL_DestroyTexture(small_);
            }
            small_ = SDL_CreateTexture(sdl_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
            smallW_ = w;
            smallH_ = h;
            Log::Info("window: frames drawn at " + std::to_string(w) + "x" + std::to_string(h) + " pixels");
        }
        if (small_) {
            frame_ = small_;
            deviceX_ = static_cast<float>(w) / static_cast<float>(options_.screenWidth);
            deviceY_ = static_cast<float>(h) / static_cast<float>(options_.screenHeight);
        } else {
            Log::Error(std::string("window: cannot make the frame at the window's size: ") + SDL_GetError());
            frame_ = full_;
            deviceX_ = deviceY_ = 1;
        }
    }
    SDL_SetRenderTarget(sdl_, frame_);
}

}  // namespace vel
