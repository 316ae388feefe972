#include "platform/render/AssetLoaders.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/content/AssetStore.h"
#include "platform/core/Log.h"
#include "platform/io/FileBytes.h"
#include "platform/io/Png.h"
#include "platform/io/SvgSize.h"

namespace vel {

namespace {

std::string Extension(const std::filesystem::path& file) {
    std::string ext = file.extension().string();
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext;
}

// Pictures up to this size (document pixels) are rasterised at twice their size, so that items and
// faces stay sharp when the make-up camera or a button shows them enlarged; their pixels per unit
// double with them, so their world size stays what the document says. Large backdrops stay 1:1.
constexpr float kSharpSide = 1000;
constexpr int kSharpScale = 2;

int SvgScale(float w, float h) {
    return std::max(w, h) <= kSharpSide ? kSharpScale : 1;
}

bool DecodeSvg(const std::vector<uint8_t>& bytes, Image& out, std::string& error, int* scaleOut = nullptr) {
    float w = 0, h = 0;
    const std::string_view doc(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (!SvgSize::Parse(doc, w, h, error)) return false;
    const int scale = SvgScale(w, h);
    if (scaleOut) *scaleOut = scale;
    const int pw = static_cast<int>(std::ceil(w * scale)), ph = static_cast<int>(std::ceil(h * scale));
    if (pw > AssetLoaders::kMaxSide || ph > AssetLoaders::kMaxSide) {
        error = "SVG document too large (" + std::to_string(pw) + "x" + std::to_string(ph) + ", limit " +
                std::to_string(AssetLoaders::kMaxSide) + ")";
        return false;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_Surface* surface = rw ? IMG_LoadSizedSVG_RW(rw, pw, ph) : nullptr;
    if (rw) SDL_RWclose(rw);
    if (!surface) {
        error = std::string("cannot rasterise SVG: ") + IMG_GetError();
        return false;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(surface);
    if (!rgba) {
        error = std::string("cannot convert SVG pixels: ") + SDL_GetError();
        return false;
    }
    Image img;
    img.width = rgba->w;
    img.height = rgba->h;
    img.rgba.resize(static_cast<size_t>(img.width) * img.height * 4);
    for (int y = 0; y < img.height; ++y) {
        std::memcpy(img.Pixel(0, y),
                    static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
                    static_cast<size_t>(img.width) * 4);
    }
    SDL_FreeSurface(rgba);
    if (img.Empty()) {
        error = "SVG document rasterised to nothing";
        return false;
    }
    out = std::move(img);
    return true;
}

}  // namespace

void AssetLoaders::Register() {
    AssetStore::RegisterLoader(AssetKind::Picture, [](const std::filesystem::path& file,
                                                      const std::string& name, std::string& error) {
        return std::static_pointer_cast<Asset>(LoadPicture(file, name, error));
    });
    AssetStore::RegisterLoader(
        AssetKind::Font, [](const std::filesystem::path& file, const std::string& name, std::string& error) {
            return std::static_pointer_cast<Asset>(LoadFont(file, name, error));
        });
}

bool AssetLoaders::DecodePicture(const std::filesystem::path& file, Image& out, std::string& error) {
    const std::string ext = Extension(file);
    if (ext != ".png" && ext != ".svg") {
        error = "unsupported picture type \"" + ext + "\" (expected .png or .svg)";
        return false;
    }
    std::vector<uint8_t> bytes;
    if (!FileBytes::Read(file, bytes, error, kMaxFileBytes)) return false;
    return ext == ".png" ? Png::Decode(bytes, out, error) : DecodeSvg(bytes, out, error);
}

std::shared_ptr<Sprite> AssetLoaders::LoadPicture(const std::filesystem::path& file, const std::string& name,
                                                  std::string& error) {
    Image img;
    std::string why;
    int scale = 1;
    bool decoded = false;
    if (Extension(file) == ".svg") {
        std::vector<uint8_t> bytes;
        decoded = FileBytes::Read(file, bytes, why, kMaxFileBytes) && DecodeSvg(bytes, img, why, &scale);
    } else {
        decoded = DecodePicture(file, img, why);
    }
    if (!decoded) {
        // FileBytes names the path; the content path is what authors know.
        const std::string full = file.string() + ": ";
        if (why.rfind(full, 0) == 0) why = why.substr(full.size());
        error = name + ": " + why;
        Log::Error("picture " + error + " (drawn as a placeholder)");
        auto placeholder = Sprite::Placeholder();
        placeholder->name = name;
        return placeholder;
    }
    auto sprite = Sprite::FromWholeImage(std::move(img));
    sprite->pixelsPerUnit *= static_cast<float>(scale);
    sprite->name = name;
    return sprite;
}

std::shared_ptr<Font> AssetLoaders::LoadFont(const std::filesystem::path& file, const std::string& name,
                                             std::string& error) {
    std::FILE* f = std::fopen(file.c_str(), "rb");
    if (!f) {
        error = name + ": cannot read the file";
        return nullptr;
    }
    uint8_t sig[4] = {};
    const size_t n = std::fread(sig, 1, 4, f);
    std::fclose(f);
    const bool trueType = n == 4 && ((sig[0] == 0 && sig[1] == 1 && sig[2] == 0 && sig[3] == 0) ||
                                     std::memcmp(sig, "OTTO", 4) == 0 || std::memcmp(sig, "true", 4) == 0 ||
                                     std::memcmp(sig, "ttcf", 4) == 0);
    if (!trueType) {
        error = name + ": not a TrueType or OpenType font";
        return nullptr;
    }
    auto font = std::make_shared<Font>();
    font->file = file.string();
    font->name = name;
    return font;
}

}  // namespace vel
