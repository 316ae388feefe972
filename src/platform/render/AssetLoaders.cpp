#include "platform/render/AssetLoaders.h"

#include <SDL.h>
#include <SDL_image.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

// The elements of a document ("<rect", "<path", ...; not closing tags, comments or declarations).
size_t CountElements(std::string_view doc) {
    size_t n = 0;
    for (size_t at = doc.find('<'); at != std::string_view::npos; at = doc.find('<', at + 1)) {
        const char next = at + 1 < doc.size() ? doc[at + 1] : '/';
        if (next != '/' && next != '!' && next != '?') ++n;
    }
    return n;
}

// Takes the picture's pixels from the content's picture budget, when a content store is in use.
bool Budgeted(const Image& img, std::string& error) {
    AssetStore* store = AssetStore::Current();
    return !store || store->Charge(img.rgba.size(), error);
}

// What an SVG document will be drawn at (pixels, and the scale from its document size), checked
// against the limits before anything is drawn.
bool CheckSvg(const std::vector<uint8_t>& bytes, int& pw, int& ph, int& scale, std::string& error) {
    // Drawing time grows with the elements and the pixels they cover, and the rasteriser cannot be
    // stopped once it runs: the document is refused before drawing when its size, its element count or
    // elements x pixels (every element covering the whole picture, at a few nanoseconds a pixel) pass
    // fixed limits. The game's largest backdrop takes two thirds of the work limit.
    if (bytes.size() > AssetLoaders::kMaxSvgBytes) {
        error = "SVG document too large (" + std::to_string(bytes.size()) + " bytes, limit " +
                std::to_string(AssetLoaders::kMaxSvgBytes) + ")";
        return false;
    }
    float w = 0, h = 0;
    const std::string_view doc(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (!SvgSize::Parse(doc, w, h, error)) return false;
    scale = SvgScale(w, h);
    // SvgSize keeps sides within 1e6, so these fit an int.
    pw = static_cast<int>(std::ceil(w * scale));
    ph = static_cast<int>(std::ceil(h * scale));
    const long long pixels = static_cast<long long>(pw) * ph;
    if (pw > AssetLoaders::kMaxSide || ph > AssetLoaders::kMaxSide || pixels > AssetLoaders::kMaxPixels) {
        error = "SVG document too large (" + std::to_string(pw) + "x" + std::to_string(ph) + ", limit " +
                std::to_string(AssetLoaders::kMaxSide) + " a side and " +
                std::to_string(AssetLoaders::kMaxPixels) + " pixels)";
        return false;
    }
    const size_t elements = CountElements(doc);
    if (elements > AssetLoaders::kMaxSvgElements ||
        static_cast<double>(elements) * static_cast<double>(pixels) > AssetLoaders::kMaxSvgWork) {
        error = "SVG document too costly to draw (" + std::to_string(elements) + " elements at " +
                std::to_string(pw) + "x" + std::to_string(ph) + "; limit " +
                std::to_string(AssetLoaders::kMaxSvgElements) + " elements, " +
                std::to_string(static_cast<long long>(AssetLoaders::kMaxSvgWork)) + " element-pixels)";
        return false;
    }
    return true;
}

// Draws a document that passed CheckSvg at pw x ph. Safe on any thread.
bool DrawSvg(const std::vector<uint8_t>& bytes, int pw, int ph, Image& out, std::string& error) {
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

bool RasteriseSvg(const std::vector<uint8_t>& bytes, Image& out, std::string& error,
                  int* scaleOut = nullptr) {
    int pw = 0, ph = 0, scale = 1;
    if (!CheckSvg(bytes, pw, ph, scale, error)) return false;
    if (scaleOut) *scaleOut = scale;
    Image img;
    if (!DrawSvg(bytes, pw, ph, img, error) || !Budgeted(img, error)) return false;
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

bool AssetLoaders::DecodeSvg(const std::vector<uint8_t>& bytes, Image& out, std::string& error) {
    return RasteriseSvg(bytes, out, error);
}

bool AssetLoaders::DecodePicture(const std::filesystem::path& file, Image& out, std::string& error) {
    const std::string ext = Extension(file);
    if (ext != ".png" && ext != ".svg") {
        error = "unsupported picture type \"" + ext + "\" (expected .png or .svg)";
        return false;
    }
    std::vector<uint8_t> bytes;
    if (!FileBytes::Read(file, bytes, error, kMaxFileBytes)) return false;
    return ext == ".png" ? Png::Decode(bytes, out, error) : RasteriseSvg(bytes, out, error);
}

std::shared_ptr<Sprite> AssetLoaders::LoadPicture(const std::filesystem::path& file, const std::string& name,
                                                  std::string& error) {
    Image img;
    std::string why;
    int scale = 1;
    bool decoded = false;
    if (Extension(file) == ".svg" && !rasteriseAtLoad) {
        // Checked and charged to the budget now; drawn when first needed (see Sprite::Deferred).
        auto doc = std::make_shared<std::vector<uint8_t>>();
        int pw = 0, ph = 0;
        AssetStore* store = AssetStore::Current();
        if (FileBytes::Read(file, *doc, why, kMaxFileBytes) && CheckSvg(*doc, pw, ph, scale, why) &&
            (!store || store->Charge(static_cast<size_t>(pw) * ph * 4, why))) {
            auto sprite = Sprite::Deferred(
                pw, ph, [doc, pw, ph](Image& out, std::string& e) { return DrawSvg(*doc, pw, ph, out, e); },
                name, {0.5f, 0.5f}, 100.0f,
                [doc](int w, int h, Image& out, std::string& e) { return DrawSvg(*doc, w, h, out, e); });
            sprite->pixelsPerUnit *= static_cast<float>(scale);
            return sprite;
        }
    } else if (Extension(file) == ".svg") {
        std::vector<uint8_t> bytes;
        decoded = FileBytes::Read(file, bytes, why, kMaxFileBytes) && RasteriseSvg(bytes, img, why, &scale);
    } else {
        decoded = DecodePicture(file, img, why) && Budgeted(img, why);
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
    // Opened without blocking and read only when a regular file, as every content file is.
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    struct stat st {};
    if (fd < 0 || ::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        if (fd >= 0) ::close(fd);
        error = name + ": cannot read the file";
        return nullptr;
    }
    uint8_t sig[4] = {};
    const ssize_t n = ::read(fd, sig, 4);
    ::close(fd);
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
