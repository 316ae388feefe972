/*
 * Registers the thumbnail component and reports its index and file name for state inspection.
 */
#include "game/capture/GalleryThumbnail.h"

#include "platform/core/StateReport.h"

namespace vel::game {

VEL_REGISTER(GalleryThumbnail);

void GalleryThumbnail::Inspect(StateReport& out) const {
    out.Set("index", static_cast<double>(index));
    out.Set("fileName", fileName);
}

}  // namespace vel::game
