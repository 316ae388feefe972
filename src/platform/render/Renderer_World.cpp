// The renderer's frame: the world pass (sprites by sorting order, masks), the UI pass and the overlay.

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/render/Camera.h"
#include "platform/render/MaskedComposite.h"
#include "platform/render/Overlay.h"
#include "platform/render/Renderer.h"
#include "platform/render/SoftFrame.h"
#include "platform/render/SpriteMask.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"
#include "platform/render/WorldDrawable.h"

namespace vel {

void Renderer::Draw() {
    if (!sdl_ || !drawing_) return;
    if (!drawEveryFrame_ && !drawNext_ && captures_.empty()) {
        lastDrawn_ = false;
        if (uiLayout_) uiLayout_();
        return;
    }
    drawNext_ = false;
    lastDrawn_ = true;
    stats_ = {};
    prescaleBudget_ = PrescaleBudget();
    ++frames_;
    // A capture is taken at the screen's size; the frames shown, at the window's.
    if (window_) BindFrame(drawFull_ || !captures_.empty());
    clips_.clear();
    ApplyClip();
    listing_ = own_ != nullptr;
    drawings_.clear();

    const CameraView view = Camera::MainView();
    const Camera* cam = Camera::Main();
    const Color bg = cam ? cam->backgroundColor : Color{0, 0, 0, 1};

    items_.clear();
    masks_.clear();
    if (Engine::HasCurrent()) {
        Engine& engine = Engine::Current();
        for (const auto& root : engine.SceneRoots()) Collect(root.get());
        for (const auto& root : engine.PersistentRoots()) Collect(root.get());
    }
    UpdateMask(view);
    // Hierarchy order among equal orders, as collected; a total order, so the sort needs no buffer.
    std::sort(items_.begin(), items_.end(), [](const DrawItem& a, const DrawItem& b) {
        return a.order != b.order ? a.order < b.order : a.seq < b.seq;
    });
    // A backdrop that hides the whole screen makes clearing it first, and drawing anything under it,
    // wasted work (the dress-up scene keeps every backdrop it can switch to in place, one over the
    // other); pictures under it are not drawn, nor made if they are drawn when first needed.
    const int skippedBefore = own_ ? own_->clearsSkipped() : 0;
    size_t first = items_.size();
    while (first > 0 && !CoversScreen(items_[first - 1], view)) --first;
    stats_.clearSkipped = first > 0;
    if (first > 0) --first;
    if (!stats_.clearSkipped) {
        if (own_) {
            // Held back until the first drawing, which may cover the screen (an interface's backdrop).
            List(Look::Kind::Clear, {bg.r, bg.g, bg.b, 1},
                 {0, 0, options_.screenWidth, options_.screenHeight});
        } else {
            SDL_SetRenderDrawColor(sdl_, Color::Byte(bg.r), Color::Byte(bg.g), Color::Byte(bg.b), 255);
            SDL_RenderClear(sdl_);
        }
    }
    for (size_t i = first; i < items_.size(); ++i) {
        const DrawItem& item = items_[i];
        if (item.sprite)
            DrawSprite(*item.sprite, view);
        else
            item.other->DrawWorld(view);
    }

    clips_.clear();
    ApplyClip();
    if (uiPass_) uiPass_();
    clips_.clear();
    ApplyClip();
    Overlay::BeginPass();
    if (Engine::HasCurrent()) Engine::Current().RunOverlay();
    clips_.clear();
    ApplyClip();
    // A capture is the game's own picture: it is read before the platform's notices and banners draw.
    const size_t game = drawings_.size();
    if (!captures_.empty()) {
        if (listing_) DrawListed(0, game);
        captureFrame_ = std::make_shared<std::vector<uint32_t>>();
        if (!ReadFrameArgb(*captureFrame_)) captureFrame_.reset();
    }
    if (noticePass_) noticePass_();
    if (listing_) {
        listing_ = false;
        if (!captures_.empty())
            DrawListed(game, drawings_.size());
        else
            Execute();
        Remember();
    }
    if (own_) {
        own_->Settle();  // nothing drew over a held-back clear
        if (own_->clearsSkipped() > skippedBefore) stats_.clearSkipped = true;
    }
}

bool Renderer::CoversScreen(const DrawItem& item, const CameraView& view) const {
    const SpriteRenderer* s = item.sprite;
    if (!s || s->maskInteraction != SpriteMaskInteraction::None || s->color.a < 1 || !s->sprite ||
        !s->sprite->texture)
        return false;
    Rect dst;
    bool mx = false, my = false;
    if (!s->ScreenPlacement(view, dst, mx, my)) return false;
    const PixelRect px = PixelRect::Covering(dst);
    // Where it lies first: whether it is opaque needs its pixels.
    return px.x0 <= 0 && px.y0 <= 0 && px.x1 >= options_.screenWidth && px.y1 >= options_.screenHeight &&
           s->sprite->texture->opaque();
}

void Renderer::Collect(SceneObject* object) {
    if (!object->activeInHierarchy()) return;
    for (const auto& c : object->components()) {
        if (!c->IsActiveAndEnabled()) continue;
        if (auto* s = dynamic_cast<SpriteRenderer*>(c.get())) {
            items_.push_back({s->sortingOrder, static_cast<int>(items_.size()), s, nullptr});
        } else if (auto* m = dynamic_cast<SpriteMask*>(c.get())) {
            masks_.push_back(m);
        } else if (auto* d = dynamic_cast<WorldDrawable*>(c.get())) {
            items_.push_back({d->DrawOrder(), static_cast<int>(items_.size()), nullptr, d});
        }
    }
    for (const auto& child : object->children()) Collect(child.get());
}

// Keeps the accumulated mask equal to the union of the enabled masks. New masks and new pieces are
// stamped on top; anything removed, moved or changed (or a moved view) starts the union again.
void Renderer::UpdateMask(const CameraView& view) {
    mask_.BeginFrame();
    stats_.masks = static_cast<int>(masks_.size());
    const uint64_t gen = mask_.generation();
    bool rebuild = !(view == maskView_);
    size_t stillStamped = 0;
    for (SpriteMask* m : masks_) {
        if (m->stampedInto_ != gen) continue;
        ++stillStamped;
        const Vec3 pos = m->object()->position();
        const Vec3 scale = m->object()->lossyScale();
        if (m->stampedSprite_ != m->sprite.get() || !(m->stampedPosition_ == pos) ||
            !(m->stampedScale_ == scale) || m->stampedCutoff_ != m->alphaCutoff ||
            m->pieces_.size() < m->stampedPieces_) {
            rebuild = true;
            break;
        }
    }
    if (stillStamped < mask_.stampedMasks) rebuild = true;  // a mask went away

    if (rebuild) {
        if (maskInUse_ || !masks_.empty()) {
            mask_.Clear();
            ++stats_.maskRebuilds;
        }
        maskView_ = view;
    }
    maskInUse_ = !masks_.empty();
    const uint64_t now = mask_.generation();
    for (SpriteMask* m : masks_) {
        const bool whole = m->stampedInto_ != now;
        StampMask(*m, view, whole);
        if (whole) ++mask_.stampedMasks;
    }
}

void Renderer::StampMask(SpriteMask& m, const CameraView& view, bool whole) {
    const float ppu = view.PixelsPerUnit();
    auto stamp = [&](const Sprite& s, Vec2 pos, Vec2 scale) {
        const Vec2 size{s.WorldSize().x * std::fabs(scale.x), s.WorldSize().y * std::fabs(scale.y)};
        Vec2 pivot = s.pivot;
        if (scale.x < 0) pivot.x = 1 - pivot.x;
        if (scale.y < 0) pivot.y = 1 - pivot.y;
        const Vec2 topLeft = view.WorldToScreen({pos.x - pivot.x * size.x, pos.y + (1 - pivot.y) * size.y});
        mask_.Stamp(s, {topLeft.x, topLeft.y, size.x * ppu, size.y * ppu}, scale.x < 0, scale.y < 0,
                    m.alphaCutoff);
        ++stats_.maskStamps;
    };
    const Vec3 pos = m.object()->position();
    const Vec3 scale = m.object()->lossyScale();
    if (whole) {
        if (m.sprite) stamp(*m.sprite, pos.xy(), scale.xy());
        m.stampedPieces_ = 0;
        m.stampedInto_ = mask_.generation();
        m.stampedSprite_ = m.sprite.get();
        m.stampedPosition_ = pos;
        m.stampedScale_ = scale;
        m.stampedCutoff_ = m.alphaCutoff;
    }
    for (size_t i = m.stampedPieces_; i < m.pieces_.size(); ++i) {
        const auto& piece = m.pieces_[i];
        stamp(*piece.sprite, piece.position, piece.scale);
    }
    m.stampedPieces_ = m.pieces_.size();
}

void Renderer::DrawSprite(SpriteRenderer& s, const CameraView& view) {
    Rect dst;
    bool mirrorX = false, mirrorY = false;
    if (!s.ScreenPlacement(view, dst, mirrorX, mirrorY)) return;
    const Rect screen{0, 0, view.screen.x, view.screen.y};
    if (dst.x >= screen.w || dst.y >= screen.h || dst.x + dst.w <= 0 || dst.y + dst.h <= 0) return;
    ++stats_.sprites;
    if (s.maskInteraction == SpriteMaskInteraction::None) {
        s.composite_.reset();
        Picture(*s.sprite, dst, s.color, mirrorX, mirrorY);
        return;
    }
    ++stats_.maskedSprites;
    const bool inside = s.maskInteraction == SpriteMaskInteraction::VisibleInsideMask;
    if (!s.composite_) s.composite_ = std::make_unique<MaskedComposite>();
    PixelRect region;
    if (!s.composite_->Update(*s.sprite, dst, mirrorX, mirrorY, inside, mask_, region)) return;
    if (own_) {
        if (clipEmpty_ || s.color.a <= 0) return;
        Drawing& d = List(Look::Kind::Masked, s.color, region);
        d.look.source = s.composite_->revision();
        d.composite = s.composite_.get();
        return;
    }
    SDL_Texture* tex = s.composite_->Upload(sdl_, id_);
    if (!tex || clipEmpty_ || s.color.a <= 0) return;
    SDL_SetTextureColorMod(tex, Color::Byte(s.color.r), Color::Byte(s.color.g), Color::Byte(s.color.b));
    SDL_SetTextureAlphaMod(tex, Color::Byte(s.color.a));
    const SDL_Rect src{0, 0, region.Width(), region.Height()};
    const Rect shown = Device({static_cast<float>(region.x0), static_cast<float>(region.y0),
                               static_cast<float>(region.Width()), static_cast<float>(region.Height())});
    const SDL_Rect d = {static_cast<int>(std::lround(shown.x)), static_cast<int>(std::lround(shown.y)),
                        std::max(1, static_cast<int>(std::lround(shown.w))),
                        std::max(1, static_cast<int>(std::lround(shown.h)))};
    SDL_RenderCopy(sdl_, tex, &src, &d);
}

}  // namespace vel
