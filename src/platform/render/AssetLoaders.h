#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/render/Draw.h"

namespace vel {

// The asset store's loaders for pictures (.png, .svg) and fonts (.ttf, .otf). They need no renderer,
// so the content check can run them. A picture that is missing or cannot be decoded is logged once
// and comes back as a placeholder sprite, with `error` saying what failed.
class AssetLoaders {
  public:
    static void Register();

    // SVG pictures are checked against the limits when loaded and drawn when first needed (ahead of
    // need on worker threads, see AssetStore::PrepareInBackground); set, they are drawn at load, so
    // that a document the rasteriser refuses is reported there (the content check).
    static inline bool rasteriseAtLoad = false;

    // The folder of the pictures the build made from the SVG documents ahead of time, which loaded
    // documents are read from when it holds them (the build's own by default; empty: none).
    static std::filesystem::path& BakedFolder();
    // Makes every SVG document under `content` into `folder` for reading back so; `report` says how
    // many were made, kept and removed, and which could not be made. False if the folder cannot be
    // written.
    static bool BakePictures(const std::filesystem::path& content, const std::filesystem::path& folder,
                             std::string& report, std::string& error);

    // Limits on one picture; all decoded pictures also share the content store's budget.
    static constexpr int kMaxSide = 8192;
    static constexpr long long kMaxPixels = 4096LL * 4096;
    static constexpr size_t kMaxFileBytes = 64u << 20;
    static constexpr size_t kMaxSvgBytes = 2u << 20;
    static constexpr size_t kMaxSvgElements = 20000;
    static constexpr double kMaxSvgWork = 1.5e9;

    static std::shared_ptr<Sprite> LoadPicture(const std::filesystem::path& file, const std::string& name,
                                               std::string& error);
    static std::shared_ptr<Font> LoadFont(const std::filesystem::path& file, const std::string& name,
                                          std::string& error);
    // Decodes a picture file into an image (PNG through libpng, SVG rasterised at its document size).
    static bool DecodePicture(const std::filesystem::path& file, Image& out, std::string& error);
    // An SVG document in memory, with the same limits.
    static bool DecodeSvg(const std::vector<uint8_t>& bytes, Image& out, std::string& error);
};

}  // namespace vel
