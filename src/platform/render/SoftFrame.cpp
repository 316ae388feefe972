/*
 * Draws rectangles and pictures into a frame of pixels by cutting the work into row spans for
 * SoftBlit. Fill, Draw and DrawPixels share one order of steps: intersect with the clip, return if
 * nothing is left, let BeforeDrawing settle or drop a waiting clear, then write rows. The clear
 * must be dealt with before the first write, or a later Settle would wipe out what was drawn.
 */
#include "platform/render/SoftFrame.h"

#include <algorithm>

#include "platform/render/BlitSource.h"

namespace vel {

SoftFrame::SoftFrame(uint32_t* pixels, int width, int height, int pitch)
    : pixels_(pixels), width_(width), height_(height), pitch_(pitch), clip_{0, 0, width, height} {}

void SoftFrame::SetClip(const PixelRect& clip) {
    // Keeps the clip inside the frame. The drawing methods check their area against the clip
    // alone, so a larger clip would let them write outside the pixels.
    clip_ = clip.Intersect({0, 0, width_, height_});
}

void SoftFrame::Clear(uint32_t argb) {
    // A second clear before any drawing just changes the waiting colour, so the frame is still
    // filled once.
    clearPending_ = true;
    clearColour_ = argb;
}

void SoftFrame::Settle() {
    if (!clearPending_) return;
    clearPending_ = false;
    // Fills full rows whatever the clip is.
    for (int y = 0; y < height_; ++y) SoftBlit::Fill(Row(y), width_, clearColour_);
}

void SoftFrame::BeforeDrawing(const PixelRect& area, bool replaces) {
    if (!clearPending_) return;
    // The area arrives already clipped, so under a narrowed clip even a full-size picture fails
    // this test and the clear is carried out.
    if (replaces && area == PixelRect{0, 0, width_, height_}) {
        clearPending_ = false;
        ++clearsSkipped_;
        return;
    }
    Settle();
}

void SoftFrame::Fill(const PixelRect& rect, BlitTint colour, bool blend) {
    const PixelRect area = rect.Intersect(clip_);
    if (area.Empty()) return;
    BeforeDrawing(area, !blend);
    const int n = area.Width();
    if (!blend) {
        const uint32_t argb =
            uint32_t{colour.a} << 24 | uint32_t{colour.r} << 16 | uint32_t{colour.g} << 8 | colour.b;
        for (int y = area.y0; y < area.y1; ++y) SoftBlit::Fill(Row(y) + area.x0, n, argb);
    } else {
        for (int y = area.y0; y < area.y1; ++y) SoftBlit::BlendFill(Row(y) + area.x0, n, colour);
    }
}

void SoftFrame::Draw(const BlitSource& source, int sx, int sy, int w, int h, int dx, int dy, BlitTint tint,
                     bool blend) {
    // With sx 10, dx -5, w 20 and a clip starting at 0, the area is columns 0 to 15 and source
    // columns 15 to 30 are read.
    const PixelRect area = PixelRect{dx, dy, dx + w, dy + h}.Intersect(clip_);
    if (area.Empty()) return;
    BeforeDrawing(area, !blend);
    // Source columns [x0, x1) of each row land at area.x0 onwards.
    const int x0 = sx + area.x0 - dx, x1 = x0 + area.Width();
    const bool plain = tint.Plain();
    for (int y = area.y0; y < area.y1; ++y) {
        const int srcY = sy + y - dy;
        const uint32_t* src = source.Row(srcY);
        uint32_t* dst = Row(y) + area.x0;  // source column x0
        if (!blend) {
            if (plain)
                SoftBlit::Copy(dst, src + x0, x1 - x0);
            else
                SoftBlit::CopyTinted(dst, src + x0, x1 - x0, tint);
            continue;
        }
        for (const BlitSource::Run* r = source.RunsBegin(srcY); r != source.RunsEnd(srcY); ++r) {
            // Trims the run to the visible columns. With x0 15 and x1 30, a run from 20 to 40
            // gives 20 to 30, written 5 pixels into the span.
            const int a = std::max(r->x0, x0), b = std::min(r->x1, x1);
            if (a >= b) continue;
            uint32_t* out = dst + (a - x0);
            // An opaque run under a full-alpha tint lets nothing of the frame through, so a copy
            // replaces the costlier blend.
            if (r->opaque && tint.a == 255) {
                if (plain)
                    SoftBlit::Copy(out, src + a, b - a);
                else
                    SoftBlit::CopyTinted(out, src + a, b - a, tint);
            } else if (plain) {
                SoftBlit::Blend(out, src + a, b - a);
            } else {
                SoftBlit::BlendTinted(out, src + a, b - a, tint);
            }
        }
    }
}

void SoftFrame::DrawPixels(const uint32_t* pixels, int pitch, int w, int h, int dx, int dy, BlitTint tint,
                           bool blend) {
    const PixelRect area = PixelRect{dx, dy, dx + w, dy + h}.Intersect(clip_);
    if (area.Empty()) return;
    BeforeDrawing(area, !blend);
    const int n = area.Width();
    const bool plain = tint.Plain();
    for (int y = area.y0; y < area.y1; ++y) {
        // Neither offset is negative, because clipping can only move the area's start right or
        // down from (dx, dy).
        const uint32_t* src = pixels + static_cast<size_t>(y - dy) * pitch + (area.x0 - dx);
        uint32_t* dst = Row(y) + area.x0;
        if (!blend) {
            if (plain)
                SoftBlit::Copy(dst, src, n);
            else
                SoftBlit::CopyTinted(dst, src, n, tint);
        } else if (plain) {
            SoftBlit::Blend(dst, src, n);
        } else {
            SoftBlit::BlendTinted(dst, src, n, tint);
        }
    }
}

}  // namespace vel
