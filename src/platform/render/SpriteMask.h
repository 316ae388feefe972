#pragma once

#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/render/Draw.h"

namespace vel {

// A mask area: its picture's alpha, placed like a sprite renderer's picture (pivot at the object's
// position, world size × world scale), plus any pieces stamped into it. Masked sprite renderers show
// inside (or outside) the union of every enabled mask in the scene.
//
// Pieces are pictures stamped at world positions, for brush strokes: the renderer adds each new piece
// to its accumulated mask, so stamping one costs the same however many are already there. A mask piece
// may also be a scene object of its own with a SpriteMask on it; both are accumulated the same way.
class SpriteMask : public Component {
  public:
    std::shared_ptr<Sprite> sprite;
    // 0: the picture's alpha is the mask's strength (soft edges). Above 0: alpha above the cutoff
    // masks fully, the rest not at all.
    float alphaCutoff = 0.0f;

    // Stamps `piece` with its pivot at `worldPosition`, its world size times `scale`.
    void StampPiece(std::shared_ptr<Sprite> piece, Vec2 worldPosition, Vec2 scale = {1, 1});
    void ClearPieces();
    size_t PieceCount() const { return pieces_.size(); }

    void Inspect(StateReport& out) const override;
    static void Describe(Schema<SpriteMask>& s);

  private:
    friend class Renderer;
    struct Piece {
        std::shared_ptr<Sprite> sprite;
        Vec2 position;
        Vec2 scale;
    };
    std::vector<Piece> pieces_;

    // What the renderer has put into its mask for this component, to tell new pieces from changes.
    uint64_t stampedInto_ = 0;  // the accumulation it is part of (0: none)
    size_t stampedPieces_ = 0;
    const Sprite* stampedSprite_ = nullptr;
    Vec3 stampedPosition_;
    Vec3 stampedScale_;
    float stampedCutoff_ = 0;
};

}  // namespace vel
