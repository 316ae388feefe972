// The headless frame drawn by the engine's blitters: listed first, then drawn only where it differs
// from the frame already on screen. A drawing is compared by what it puts there (its picture, which
// never changes once made, or a masked composite's revision; its place, tint, mirroring and clip), so
// a frame whose drawings all equal the last one's is on screen already, and one where a few changed
// is drawn again only over the pixels they covered before and cover now: every drawing of the frame,
// in order, clipped to those areas, which gives the very pixels a whole frame would.

#include <SDL.h>

#include "platform/render/MaskedComposite.h"
#include "platform/render/Renderer.h"
#include "platform/render/SoftFrame.h"
#include "platform/render/Texture.h"

namespace vel {

namespace {

// Areas drawn again in one frame; beyond that, the two nearest are joined.
constexpr size_t kDamageAreas = 16;

BlitTint Bytes(Color c) {
    return {Color::Byte(c.r), Color::Byte(c.g), Color::Byte(c.b), Color::Byte(c.a)};
}

bool Touch(const PixelRect& a, const PixelRect& b) {
    return a.x0 <= b.x1 && b.x0 <= a.x1 && a.y0 <= b.y1 && b.y0 <= a.y1;
}

}  // namespace

Renderer::Drawing& Renderer::List(Look::Kind kind, Color tint, PixelRect area) {
    Drawing& d = drawings_.emplace_back();
    d.look.kind = kind;
    d.look.tint = tint;
    d.look.clipPx = own_->clip();
    d.look.bounds = area.Intersect(d.look.clipPx);
    d.look.region = area;
    return d;
}

void Renderer::DrawListed(size_t begin, size_t end) {
    stats_.wholeFrame = true;
    releaseParts_ = true;
    FindCovers(begin, end);
    for (size_t i = begin; i < end; ++i) PerformUncovered(i, drawings_[i].look.clipPx, true);
    ApplyClip();
}

void Renderer::Execute() {
    stats_.drawings = static_cast<int>(drawings_.size());
    if (!haveLast_) {
        DrawListed(0, drawings_.size());
        return;
    }
    FindDamage();
    long long area = 0;
    for (const PixelRect& r : damage_) area += r.Area();
    // Most of the screen changed (another scene, the camera moving): drawing it whole costs less than
    // drawing it in parts.
    if (2 * area > static_cast<long long>(options_.screenWidth) * options_.screenHeight) {
        DrawListed(0, drawings_.size());
        return;
    }
    stats_.redrawnAreas = static_cast<int>(damage_.size());
    stats_.redrawnPixels = area;
    const int sdlBefore = stats_.sdlDraws;
    // (What opaque drawings cover is left out of whole frames only: measured, in a frame drawn again
    // in parts the pieces cost more than the pixels they leave out.)
    // The still drawings at the bottom come from the composition kept of them.
    size_t under = StillUnder();
    for (const PixelRect& part : damage_) {
        const size_t from = under > 0 && CopyUnder(under, part) ? under : 0;
        if (from == 0) under = 0;
        for (size_t i = from; i < drawings_.size(); ++i) {
            const Drawing& d = drawings_[i];
            if (d.look.bounds.Intersect(part).Empty()) continue;
            const PixelRect clip = d.look.clipPx.Intersect(part);
            if (!clip.Empty()) Perform(d, clip, false);
        }
    }
    ApplyClip();
    // SDL's software renderer need not scale a part of a picture to the pixels it gives the whole.
    if (stats_.sdlDraws > sdlBefore) DrawListed(0, drawings_.size());
}

void Renderer::Remember() {
    last_.clear();
    for (const Drawing& d : drawings_) last_.push_back(d.look);
    drawings_.clear();  // lets go of the pictures
    haveLast_ = true;
}

void Renderer::FindDamage() {
    damage_.clear();
    const size_t n = drawings_.size(), m = last_.size();
    if (n == m) {
        for (size_t i = 0; i < n; ++i) {
            if (drawings_[i].look == last_[i]) continue;
            AddDamage(last_[i].bounds);
            AddDamage(drawings_[i].look.bounds);
        }
        return;
    }
    // Drawings came or went: what the two lists share at their starts and ends is compared, the rest
    // of both is drawn again.
    size_t same = 0;
    while (same < n && same < m && drawings_[same].look == last_[same]) ++same;
    size_t tail = 0;
    while (tail < n - same && tail < m - same && drawings_[n - 1 - tail].look == last_[m - 1 - tail]) ++tail;
    for (size_t i = same; i < m - tail; ++i) AddDamage(last_[i].bounds);
    for (size_t i = same; i < n - tail; ++i) AddDamage(drawings_[i].look.bounds);
}

void Renderer::AddDamage(PixelRect r) {
    if (r.Empty()) return;
    // Areas that meet become one where their box wastes little (a quarter more than both cover); else
    // only the part of the new area outside those listed is added, so that no pixel is drawn twice and
    // the space between two things changing (a character and the sparkles around her) is not drawn.
    for (size_t i = 0; i < damage_.size();) {
        const PixelRect& d = damage_[i];
        const long long both = d.Area() + r.Area() - d.Intersect(r).Area();
        if (Touch(d, r) && 4 * d.Union(r).Area() <= 5 * both) {
            r = r.Union(d);
            damage_[i] = damage_.back();
            damage_.pop_back();
            i = 0;
        } else {
            ++i;
        }
    }
    pieces_.clear();
    pieces_.push_back(r);
    for (const PixelRect& d : damage_) Subtract(d, pieces_);
    for (const PixelRect& piece : pieces_) {
        if (damage_.size() < kDamageAreas) {
            damage_.push_back(piece);
            continue;
        }
        // Beyond that, joined with the area it adds least to (which may then overlap another: drawn
        // twice there, the same pixels, as every area starts from an opaque drawing).
        PixelRect* nearest = &damage_[0];
        long long growth = nearest->Union(piece).Area() - nearest->Area();
        for (PixelRect& d : damage_) {
            const long long g = d.Union(piece).Area() - d.Area();
            if (g < growth) {
                growth = g;
                nearest = &d;
            }
        }
        *nearest = nearest->Union(piece);
    }
}

void Renderer::Perform(const Drawing& d, const PixelRect& clip, bool whole) {
    own_->SetClip(clip);
    drawClipPx_ = d.look.clipPx;
    const BlitTint tint = Bytes(d.look.tint);
    switch (d.look.kind) {
        case Look::Kind::Clear:
            if (whole) {
                own_->Clear(0xFF000000u | uint32_t{tint.r} << 16 | uint32_t{tint.g} << 8 | tint.b);
            } else {
                BeforeOwnDraw();
                own_->Fill(d.look.region, tint, false);
            }
            break;
        case Look::Kind::Fill:
            BeforeOwnDraw();
            own_->Fill(d.look.region, tint, d.look.tint.a < 1);
            break;
        case Look::Kind::Picture:
            DrawPicture(*d.texture, d.look.src, d.look.region, d.look.tint, d.look.flipX, d.look.flipY,
                        d.look.onInterface);
            break;
        case Look::Kind::Masked:
            BeforeOwnDraw();
            own_->Draw(d.composite->Pixels(), 0, 0, d.look.region.Width(), d.look.region.Height(),
                       d.look.region.x0, d.look.region.y0, tint, true);
            break;
    }
}

}  // namespace vel
