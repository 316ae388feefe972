#pragma once

#include <cstdint>
#include <string>

#include "platform/core/Component.h"

namespace vel::game {

// One thumbnail of the gallery's list: which picture it shows. The gallery sets it when it makes the
// thumbnail, names the object after its index ("Thumbnail2") and wires its button to ButtonListener.
class GalleryThumbnail : public Component {
  public:
    static void Describe(Schema<GalleryThumbnail>&) {}

    int32_t index = -1;
    std::string fileName;

    void Inspect(StateReport& out) const override;
};

}  // namespace vel::game
