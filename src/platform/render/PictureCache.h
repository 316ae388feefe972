#pragma once

// Private to render/: pictures made from the content's SVG documents ahead of time, by the build
// (`velmora --bake-pictures FOLDER`), so that a start draws its first frame without rasterising.
// Each is filed under a key of the document's bytes, the size it was made at and the rasteriser's
// version, so only the very document it was made from finds it; a missing, damaged or foreign file
// is simply not used (the document is rasterised as usual). Files are deflate-compressed pixels.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/Image.h"

namespace vel {

class PictureCache {
  public:
    // The folder pictures are read from, empty for none: the folder a build compiled in (the web
    // build's, in its own file system), else `pictures` beside the program, where the build makes them
    // and where a copy of the game installed elsewhere takes them along.
    static std::filesystem::path& Folder();
    static std::filesystem::path BesideProgram();

    static uint64_t Key(const std::vector<uint8_t>& document, int width, int height);
    // Whether the folder holds a picture under the key (not whether it reads).
    static bool Has(uint64_t key);
    // The picture under the key, which must be width × height; false if it is missing or damaged.
    static bool Read(uint64_t key, int width, int height, Image& out);
    static bool ReadFrom(const std::filesystem::path& folder, uint64_t key, int width, int height,
                         Image& out);
    static bool Write(const std::filesystem::path& folder, uint64_t key, const Image& picture,
                      std::string& error);

    // Makes every SVG document under `content` into `folder` (those already there are kept, files
    // of documents no longer there are removed), on all cores. `failed` lists the documents that
    // could not be made (the content check says why); false if the folder cannot be written.
    struct Baked {
        int made = 0, kept = 0, removed = 0;
        std::vector<std::string> failed;
    };
    static bool Bake(const std::filesystem::path& content, const std::filesystem::path& folder, Baked& result,
                     std::string& error);
};

// The picture at half its size (sides rounded up): each pixel the mean of the two by two it covers,
// weighted by their alpha so that transparent pixels lend no colour.
Image HalfSize(const Image& picture);

}  // namespace vel
