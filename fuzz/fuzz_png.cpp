// libFuzzer target: the PNG decoder.

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/io/Png.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    vel::Image img;
    std::string error;
    if (vel::Png::Decode(data, size, img, error)) {
        // Success promises sides from 1 to kMaxSide and exactly four bytes a pixel; the cast makes
        // the whole product a size_t.
        if (img.width <= 0 || img.height <= 0 || img.width > vel::Png::kMaxSide ||
            img.height > vel::Png::kMaxSide ||
            img.rgba.size() != static_cast<size_t>(img.width) * img.height * 4)
            __builtin_trap();
    } else if (error.empty()) {
        // A refusal without a message is a failure too.
        __builtin_trap();
    }
    return 0;
}
