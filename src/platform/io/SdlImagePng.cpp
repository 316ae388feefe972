/*
 * Decodes and encodes PNG through SDL_image, using SDL surfaces as the step between file bytes and
 * Image. Both directions run over memory streams, and each SDL object is released by hand on every
 * return path.
 */
#include "platform/io/SdlImagePng.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

#include "platform/io/Png.h"

namespace vel {

bool SdlImagePng::Decode(const std::vector<uint8_t>& data, Image& out, std::string& error) {
    // The stream reads the vector's memory in place. Empty data yields no stream, which is
    // reported below like a failed load.
    SDL_RWops* rw = SDL_RWFromConstMem(data.data(), static_cast<int>(data.size()));
    SDL_Surface* s = rw ? IMG_LoadPNG_RW(rw) : nullptr;
    if (rw) SDL_RWclose(rw);
    if (!s) {
        error = std::string("SDL_image: ") + IMG_GetError();
        return false;
    }
    // RGBA32 names the byte order R, G, B, A on any machine, which is the order Image stores.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    if (!rgba) {
        error = std::string("SDL: ") + SDL_GetError();
        return false;
    }
    Image img;
    img.width = rgba->w;
    img.height = rgba->h;
    img.rgba.resize(static_cast<size_t>(img.width) * img.height * 4);
    // Copied row by row because a surface's pitch may be wider than its pixels.
    for (int y = 0; y < img.height; ++y)
        std::memcpy(img.Pixel(0, y),
                    static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
                    static_cast<size_t>(img.width) * 4);
    SDL_FreeSurface(rgba);
    out = std::move(img);
    return true;
}

bool SdlImagePng::Encode(const Image& image, std::vector<uint8_t>& out, std::string& error) {
    // The side limit also keeps the buffer size below within an int: 8192 x 8192 x 5 + 4096 is
    // about 336 million.
    if (image.Empty() || image.width > Png::kMaxSide || image.height > Png::kMaxSide) {
        error = "cannot encode an empty or oversized image";
        return false;
    }
    // The surface borrows the image's pixels and does not free them; the cast is needed because
    // SDL takes a non-const pointer.
    SDL_Surface* s =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(image.rgba.data()), image.width, image.height,
                                           32, image.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!s) {
        error = std::string("SDL: ") + SDL_GetError();
        return false;
    }
    // Written to a growing memory stream: SDL_RWFromMem has a fixed size, so use a generous buffer.
    out.resize(static_cast<size_t>(image.width) * image.height * 5 + 4096);
    SDL_RWops* rw = SDL_RWFromMem(out.data(), static_cast<int>(out.size()));
    const bool ok = rw && IMG_SavePNG_RW(s, rw, 0) == 0;
    // The position after the last write is the length of the PNG, so it is taken before the stream
    // closes and used to trim the buffer.
    const Sint64 size = rw ? SDL_RWtell(rw) : 0;
    if (rw) SDL_RWclose(rw);
    SDL_FreeSurface(s);
    if (!ok) {
        error = std::string("SDL_image: ") + IMG_GetError();
        out.clear();
        return false;
    }
    out.resize(static_cast<size_t>(size));
    return true;
}

}  // namespace vel
