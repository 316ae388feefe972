/*
 * Keeps the stamped pieces in a list that grows until ClearPieces, which is also offered as a
 * schema operation.
 */
#include "platform/render/SpriteMask.h"

namespace vel {

VEL_REGISTER(SpriteMask);

void SpriteMask::Describe(Schema<SpriteMask>& s) {
    s.Field("sprite", &SpriteMask::sprite);
    s.Field("alphaCutoff", &SpriteMask::alphaCutoff);
    s.Op("ClearPieces", &SpriteMask::ClearPieces);
}

void SpriteMask::StampPiece(std::shared_ptr<Sprite> piece, Vec2 worldPosition, Vec2 scale) {
    // Null pictures are dropped here, so the list holds none.
    if (!piece) return;
    pieces_.push_back({std::move(piece), worldPosition, scale});
}

void SpriteMask::ClearPieces() {
    pieces_.clear();
}

void SpriteMask::Inspect(StateReport& out) const {
    out.Set("picture", sprite ? sprite->name : std::string());
    out.Set("pieces", static_cast<double>(pieces_.size()));
}

}  // namespace vel
