#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Image.h"
#include "platform/render/BlitSource.h"
#include "platform/render/CameraView.h"
#include "platform/render/Draw.h"
#include "platform/render/MaskLayer.h"
#include "platform/render/PixelRect.h"

struct SDL_Rect;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Window;

namespace vel {

class LinearScale;
class MaskedComposite;
class SoftFrame;
class Texture;
class SpriteRenderer;
class SpriteMask;
class WorldDrawable;

struct RendererOptions {
    static constexpr int kCentred = 0x2FFF0000;  // SDL's centred position
    bool window = false;     // false: headless, drawing into memory with the software renderer
    int screenWidth = 1080;  // the logical screen every drawing coordinate refers to
    int screenHeight = 1920;
    int windowWidth = 540;  // the window's first size; it can be resized
    int windowHeight = 960;
    int windowX = kCentred;  // where the window's frame goes on the desktop
    int windowY = kCentred;
    int minWidth = 0;  // the smallest drawing area the window may be resized to
    int minHeight = 0;
    bool hidden = false;          // the window stays hidden until ShowWindow (its first frame drawn first)
    bool fullscreen = false;      // the whole display, the screen letterboxed in it
    Color letterbox{0, 0, 0, 1};  // the window's bars beside or above the screen
    std::string title = "Velmora";
    // Headless: draw with the engine's own blitters wherever they give SDL's pixels (which is nearly
    // everywhere, and faster); false draws everything through SDL's software renderer.
    bool ownBlitters = true;
    // Headless with the engine's blitters: what an opaque drawing later in the frame covers is left
    // out (the same pixels); false draws every drawing everywhere, to compare with.
    bool skipCovered = true;
    // The same: a frame drawn again in parts keeps the still drawings at its bottom composed (false:
    // draws them again in every area, to compare with).
    bool keepUnder = true;
};

// What the last frame drew, for tests and benchmarks.
struct RendererStats {
    int sprites = 0;
    int maskedSprites = 0;
    int masks = 0;
    int maskStamps = 0;  // pictures stamped into the mask this frame
    int maskRebuilds = 0;
    int scaledDraws = 0;         // pictures scaled while drawing rather than copied from a prescaled copy
    long long scaledPixels = 0;  // pixels those scalings wrote
    int sdlDraws = 0;            // headless drawings the engine's own blitters left to SDL
    bool clearSkipped = false;   // the frame was not cleared: its first drawing covered it
    // Headless with the engine's blitters: the drawings the frame listed, and the parts of the screen
    // drawn again because they differ from the frame before (none: the frame was already on screen).
    int drawings = 0;
    int redrawnAreas = 0;
    long long redrawnPixels = 0;
    bool wholeFrame = false;      // drawn whole: nothing to compare with, or most of it changed
    long long coveredPixels = 0;  // pixels of drawings left out under an opaque drawing over them
    long long underPixels = 0;    // pixels copied from the still drawings kept composed
};

// Draws the frame (engine step 6): clears to the main camera's background colour, draws the world
// (sprite renderers and other world drawables by sorting order, hierarchy order among equals), then
// the UI pass, then the engine's overlay pass. In a window the frame is drawn at the logical screen
// size into an off-screen target and shown letterboxed at the end of the frame; headless it is drawn
// into memory, by the engine's own blitters where they can and by SDL's software renderer otherwise.
// All of them draw the same pixels.
class Renderer : public EngineService {
  public:
    explicit Renderer(RendererOptions options = {});
    ~Renderer() override;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Creates the window or the off-screen surface; false with the reason. The opened renderer becomes
    // the current engine's, which the Draw functions draw with.
    bool Open(std::string& error);
    bool IsOpen() const { return sdl_ != nullptr; }
    bool windowed() const { return window_ != nullptr; }
    // The pixels of the frame last drawn: the screen's size headless, and in a window the size the
    // game's screen has there (at most the screen's; a capture's frame is drawn at the screen's).
    Vec2 FrameSize() const { return {options_.screenWidth * deviceX_, options_.screenHeight * deviceY_}; }
    // The renderer of the engine in use (the one opened while it was current), which the Draw
    // functions draw with; one opened while no engine runs serves engines that have none.
    static Renderer* Current();
    // Whether the renderer of that number is still open: textures made with one that has gone went
    // with it, so only a live one's are theirs to free.
    static bool IsLive(uint64_t id);

    Vec2 ScreenSize() const;
    // Drawn after the world and before the overlay pass; the UI toolkit installs its drawing here.
    void SetUiPass(std::function<void()> pass) { uiPass_ = std::move(pass); }
    // What of the UI pass is the frame's state rather than its pixels (placing the interface, which
    // moves scroll views' contents): run in a frame that is not drawn.
    void SetUiLayout(std::function<void()> layout) { uiLayout_ = std::move(layout); }
    // Drawn last, over the overlay pass: the platform's own notices to the player.
    void SetNoticePass(std::function<void()> pass) { noticePass_ = std::move(pass); }

    // The frame as drawn so far (after the frame: the whole last frame), RGBA, screen size.
    Image ReadFrame();
    // Writes the frame to a PNG at the end of the frame in which it is asked for, after drawing; the
    // file is encoded in the background and complete before any Files operation returns.
    void CaptureToFile(std::filesystem::path file);
    // Writes the last drawn frame now (the headless runner's screenshot command).
    bool SaveFrame(const std::filesystem::path& file, std::string& error);

    // A point in window coordinates (as pointer events give them) on the logical screen; the point
    // itself when headless.
    Vec2 WindowToScreen(Vec2 windowPoint) const;
    Vec2 ScreenToWindow(Vec2 screenPoint) const;
    // The game's screen in the window: its scale and the letterbox's offset; false without a window.
    bool WindowFit(float& scale, Vec2& offset) const;
    SDL_Window* window() const { return window_; }
    // Whether the window's present waits for the display's refresh.
    bool vsync() const { return vsync_; }
    // Shows a window opened hidden, with the last frame drawn in it.
    void ShowWindow();
    // Shows the last frame again (the window was uncovered or changed size) without drawing it anew.
    void Represent();
    // While false, frames are neither drawn nor shown (the window is minimised or hidden).
    void SetDrawing(bool drawing) { drawing_ = drawing; }
    // Headless runs may draw only the frames something looks at: with every frame off, a frame is
    // drawn when DrawNextFrame() asked for it or a capture is waiting, and reading the frame back
    // (ReadFrame, SaveFrame, a capture) draws the latest state first if its frame was skipped (with
    // this renderer's engine current, as the Draw functions draw with the current engine's renderer).
    void SetDrawEveryFrame(bool every) { drawEveryFrame_ = every; }
    void DrawNextFrame() { drawNext_ = true; }
    // Whether the last frame was drawn.
    bool LastFrameDrawn() const { return lastDrawn_; }
    // Headless, a frame is drawn only where it differs from the one on the screen; after this the next
    // one is drawn whole.
    void ForgetFrame() { haveLast_ = false; }
    void SetLetterbox(Color c) { options_.letterbox = c; }
    SDL_Renderer* sdl() const { return sdl_; }

    const RendererStats& stats() const { return stats_; }

    void Draw() override;
    void EndOfFrame() override;

    // The Draw functions' implementation.
    void FillRect(Rect dst, Color color);
    // `onInterface`: drawn by the interface, at a size that does not follow a camera, so a picture
    // drawn at half its size or less may be drawn from a copy made small (see Texture::Small).
    void Picture(const Sprite& sprite, Rect dst, Color tint, bool flipX, bool flipY,
                 bool onInterface = false);
    void PushClip(Rect r);
    void PopClip();
    Rect CurrentClip() const;

  private:
    // Headless with the engine's blitters a frame is listed first and drawn after, only where it
    // differs from the frame before it (Renderer_Frame.cpp): a steady frame costs next to nothing, and
    // a small thing moving redraws only the pixels around it.
    // What a drawing puts on the screen, compared from one frame to the next. Its pixels follow
    // from whole pixels alone (a picture is scaled to the pixels its place covers), so a drawing that
    // moves by a fraction of a pixel and covers the same pixels is the same drawing.
    struct Look {
        enum class Kind : uint8_t { Clear, Fill, Picture, Masked } kind = Kind::Fill;
        bool flipX = false, flipY = false, onInterface = false;
        uint64_t source = 0;  // the texture's serial, or the composite's revision
        Rect src;
        Color tint;
        PixelRect region;  // the pixels it is drawn over (a picture scaled to them)
        PixelRect clipPx;  // the clip it was asked under
        PixelRect bounds;  // the pixels it may change: the region inside the clip
        bool operator==(const Look&) const = default;
    };
    struct Drawing {
        Look look;
        std::shared_ptr<Texture> texture;
        MaskedComposite* composite = nullptr;
    };
    Drawing& List(Look::Kind kind, Color tint, PixelRect area);
    // Draws the listed drawings [begin, end) whole, or (Execute) only where they differ from the last
    // frame drawn, then remembers them as that frame.
    void DrawListed(size_t begin, size_t end);
    void Execute();
    void Remember();
    void FindDamage();
    void AddDamage(PixelRect r);
    void Perform(const Drawing& d, const PixelRect& clip, bool whole);
    // An opaque drawing's pixels that certainly replace what is under them (Renderer_Cover.cpp).
    struct Cover {
        size_t index;  // of the drawing
        PixelRect rect;
    };
    PixelRect CoverOf(const Drawing& d);
    int coresLeft_ = 0;  // pictures whose opaque middle may still be looked for this frame
    // Leaves in `pieces` only what lies outside `hole`, as rectangles.
    static void Subtract(const PixelRect& hole, std::vector<PixelRect>& pieces);
    // The covers of the drawings [begin, end), in order.
    void FindCovers(size_t begin, size_t end);
    // Performs drawing `index` within `clip` except where a later drawing's cover hides it.
    void PerformUncovered(size_t index, const PixelRect& clip, bool whole);
    // The still drawings at the bottom of a frame drawn in parts, kept composed (Renderer_Under.cpp):
    // how many of them serve this frame (0: none), and an area's copy from them (false: SDL drew one
    // of them, so they are drawn in the area instead).
    size_t StillUnder();
    bool CopyUnder(size_t under, const PixelRect& part);
    std::vector<Look> underLooks_;  // the drawings composed
    std::vector<uint32_t> underPixels_;
    std::unique_ptr<SoftFrame> underFrame_;
    std::vector<uint8_t> underTiles_;  // which squares of the composition are made
    bool underFailed_ = false;
    Look underFailedLook_;
    std::vector<Cover> covers_;
    std::vector<PixelRect> pieces_;
    bool laterPiece_ = false;  // the drawing performed is in pieces, and this is not the first
    void DrawPicture(Texture& texture, Rect rect, const PixelRect& px, Color tint, bool flipX, bool flipY,
                     bool onInterface);
    bool listing_ = false;
    bool haveLast_ = false;      // the frame on screen is the one `last_` describes
    bool releaseParts_ = false;  // the last frame drew every picture it shows (see EndOfFrame)
    std::vector<Drawing> drawings_;
    std::vector<Look> last_;
    std::vector<PixelRect> damage_;
    // What the drawing being performed was asked under: its clip, whatever part of it is drawn again.
    PixelRect drawClipPx_;

    struct DrawItem {
        int order;
        int seq;  // collection (hierarchy) order, which breaks ties
        SpriteRenderer* sprite;
        WorldDrawable* other;
    };
    void Collect(SceneObject* object);
    bool CoversScreen(const DrawItem& item, const CameraView& view) const;
    void UpdateMask(const CameraView& view);
    void StampMask(SpriteMask& mask, const CameraView& view, bool whole);
    void DrawSprite(SpriteRenderer& sprite, const CameraView& view);
    void ApplyClip();
    // Headless with the engine's blitters: before a drawing by SDL, and before one by the engine after
    // SDL drew.
    void BeforeSdlDraw();
    void BeforeOwnDraw();
    // Draws a picture at half its size or less from a copy made small; false: draw it whole.
    bool SmallPicture(Texture& texture, const PixelRect& px, bool flipX, bool flipY, Color tint);
    bool OwnPicture(Texture& texture, const SDL_Rect& src, const PixelRect& px, bool whole, bool reshaped,
                    bool flipX, bool flipY, Color tint, bool blend);
    bool OwnScaledPicture(Texture& texture, const SDL_Rect& src, const PixelRect& px, bool flipX, bool flipY,
                          Color tint, bool blend);
    LinearScale& Scaler();
    void ReleaseScaledParts();
    // The frame in its own pixel format (ARGB8888), screen size; false if it cannot be read.
    bool ReadFrameArgb(std::vector<uint32_t>& out);
    void Present();
    void ReportWriteErrors();
    // The window: where the game's screen goes in the window's pixels (letterboxed, whole pixels).
    PixelRect WindowArea() const;
    // The window: makes the next frame's target current, the frame at the window's own pixel size (at
    // most the screen's), or at the screen's size when `full` (a capture, a frame read back).
    void BindFrame(bool full);
    // A rectangle of the screen in the pixels of the frame drawn.
    Rect Device(Rect r) const {
        if (deviceX_ == 1 && deviceY_ == 1) return r;
        return {r.x * deviceX_, r.y * deviceY_, r.w * deviceX_, r.h * deviceY_};
    }

    RendererOptions options_;
    uint64_t id_ = 0;  // given when opened; never reused
    // Captures that failed on the writer thread, logged from the game's thread by their renderer.
    struct WriteErrors {
        std::mutex mutex;
        std::vector<std::string> errors;
    };
    std::shared_ptr<WriteErrors> writeErrors_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
    SDL_Surface* surface_ = nullptr;  // headless frame
    // The window's frame: the target drawn, either small_ (the game's screen at the window's own pixel
    // size, the frame shown) or full_ (at the screen's size: captures and frames read back).
    SDL_Texture* frame_ = nullptr;
    SDL_Texture* full_ = nullptr;
    SDL_Texture* small_ = nullptr;
    int smallW_ = 0, smallH_ = 0;
    int outputW_ = 0, outputH_ = 0;    // the window's size in pixels when it was last presented
    float deviceX_ = 1, deviceY_ = 1;  // frame pixels per screen pixel; 1 headless and in full_
    std::unique_ptr<SoftFrame> own_;   // headless frame drawn by the engine's blitters
    // Headless: how pictures were last drawn scaled, one per picture. A picture drawn the same way
    // two frames in a row (a camera at rest) keeps the scaled pixels of its shown part and copies them
    // from then on; a picture changing size or place (a gliding camera) is scaled a row at a time
    // straight into the frame, which keeps nothing and reads and writes the least memory.
    struct ScaledPart {
        uint64_t texture = 0;  // Texture::serial(), 0 when free
        PixelRect src, drawn, shown;
        bool flipX = false, flipY = false;
        bool kept = false;  // pixels hold the shown part
        BlitSource pixels;
        uint64_t lastFrame = 0;
        uint64_t since = 0;  // the first frame it was drawn this way
    };
    std::vector<uint32_t> scaledRow_;
    // Pixels of kept scaled copies still to be made this frame: as a glide slows, sizes start to
    // repeat and many pictures would make their copies in the same frame; the rest wait a frame or
    // two, drawn scaled meanwhile.
    long long prescaleBudget_ = 0;
    long long PrescaleBudget() const {
        return static_cast<long long>(options_.screenWidth) * options_.screenHeight / 2;
    }
    // Whether a copy of this many pixels may be made now.
    bool Affordable(long long pixels) const;
    static constexpr size_t kScaledParts = 24;
    static constexpr size_t kKeptScreens = 2;        // memory kept parts hold, in screens of pixels
    static constexpr size_t kFreeScaledScreens = 1;  // memory free records keep, in screens of pixels
    static constexpr size_t kRunsPerRow = 8;         // room for runs a kept part reserves
    std::vector<ScaledPart> scaledParts_;
    std::unique_ptr<LinearScale> scaler_;
    bool sdlDrew_ = false;  // SDL has drawn into the headless frame since the engine last did
    bool videoStarted_ = false;
    bool vsync_ = false;
    bool drawing_ = true;
    bool drawEveryFrame_ = true;
    bool drawNext_ = false;
    bool drawFull_ = false;  // the window: the frame being drawn is at the screen's size
    bool lastDrawn_ = false;
    // Draws the latest state now if the last frame was skipped.
    void DrawIfSkipped();
    bool software_ = false;  // scaling is slow: keep pictures prescaled at their drawn size
    uint64_t frames_ = 0;    // frames drawn, counting this one

    std::function<void()> uiPass_;
    std::function<void()> uiLayout_;
    std::function<void()> noticePass_;
    std::vector<Rect> clips_;
    bool clipEmpty_ = false;

    std::vector<DrawItem> items_;
    std::vector<SpriteMask*> masks_;
    MaskLayer mask_;
    CameraView maskView_;
    bool maskInUse_ = false;

    std::vector<std::filesystem::path> captures_;
    std::shared_ptr<std::vector<uint32_t>> captureFrame_;  // the frame read for captures, under the notices
    RendererStats stats_;
};

}  // namespace vel
