// libFuzzer target: the SVG loader (document size, limits, rasterising).

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/render/AssetLoaders.h"

// SDL keeps its error text in a buffer it makes for each thread on first use; made here, before the
// inputs run, it is not taken for a leak of one of them.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    SDL_SetError("warm-up");
    SDL_ClearError();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<uint8_t> bytes(data, data + size);
    vel::Image img;
    std::string error;
    if (vel::AssetLoaders::DecodeSvg(bytes, img, error)) {
        if (img.width <= 0 || img.height <= 0 || img.width > vel::AssetLoaders::kMaxSide ||
            img.height > vel::AssetLoaders::kMaxSide ||
            img.rgba.size() != static_cast<size_t>(img.width) * img.height * 4)
            __builtin_trap();
    } else if (error.empty()) {
        __builtin_trap();
    }
    return 0;
}
