/*
 * Turns picture and font files into assets for the content store, which reaches LoadPicture and
 * LoadFont through the loaders Register installs. A PNG is decoded at once. An SVG is normally
 * only checked and charged to the budget at load, and its pixels come later from the closures
 * built in DeferredSvg, read from PictureCache or rasterised; with rasteriseAtLoad set it is drawn
 * immediately instead. A picture that fails yields a placeholder, a font that fails yields null,
 * and both fill in the error.
 */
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
#include "platform/render/PictureCache.h"
#include "platform/render/SvgRaster.h"

namespace vel {

namespace {

std::string Extension(const std::filesystem::path& file) {
    std::string ext = file.extension().string();
    // Lower case lets ".PNG" match ".png". The cast to unsigned char matters because tolower is
    // undefined for negative values, which a plain char can hold for non-ASCII bytes.
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext;
}

// Takes the picture's pixels from the content's picture budget, when a content store is in use.
bool Budgeted(const Image& img, std::string& error) {
    AssetStore* store = AssetStore::Current();
    return !store || store->Charge(img.rgba.size(), error);
}

// Check must pass first, since it supplies the size Draw works at. The result is built in a local
// image, so `out` stays untouched when drawing or the budget fails; scaleOut, however, is written
// as soon as the check succeeds.
bool RasteriseSvg(const std::vector<uint8_t>& bytes, Image& out, std::string& error,
                  int* scaleOut = nullptr) {
    int pw = 0, ph = 0, scale = 1;
    if (!SvgRaster::Check(bytes, pw, ph, scale, error)) return false;
    if (scaleOut) *scaleOut = scale;
    Image img;
    if (!SvgRaster::Draw(bytes, pw, ph, img, error) || !Budgeted(img, error)) return false;
    out = std::move(img);
    return true;
}

// A checked document made when first needed: read from the pictures the build made ahead (see
// PictureCache) when they hold it, else rasterised; its smaller levels read from there too, or halved
// from the whole when only that was made ahead, else rasterised at their size.
std::shared_ptr<Sprite> DeferredSvg(std::shared_ptr<std::vector<uint8_t>> doc, int pw, int ph,
                                    const std::string& name) {
    // The key covers both the document and the size, so each smaller level has a key of its own.
    // The closures below share ownership of the document, which keeps its bytes alive for as long
    // as either may still have to draw.
    const uint64_t key = PictureCache::Key(*doc, pw, ph);
    const bool baked = PictureCache::Has(key);
    // `baked` was settled when the sprite was created, so a cached picture that can no longer be
    // read falls back to drawing.
    auto whole = [doc, pw, ph, key, baked](Image& out, std::string& e) {
        return (baked && PictureCache::Read(key, pw, ph, out)) || SvgRaster::Draw(*doc, pw, ph, out, e);
    };
    // Tries the exact size in the cache first, then halves the cached whole, and rasterises when
    // the whole is not cached or cannot be read. Halving goes on while either side is too large: a
    // 256 by 256 whole asked for at 64 by 64 is halved twice.
    auto atSize = [doc, pw, ph, key, baked](int w, int h, Image& out, std::string& e) {
        Image img;
        if (baked && PictureCache::Read(PictureCache::Key(*doc, w, h), w, h, out)) return true;
        if (!baked || !PictureCache::Read(key, pw, ph, img)) return SvgRaster::Draw(*doc, w, h, out, e);
        while (img.width > w || img.height > h) img = HalfSize(img);
        out = std::move(img);
        return true;
    };
    return Sprite::Deferred(pw, ph, whole, name, {0.5f, 0.5f}, 100.0f, atSize);
}

}  // namespace

void AssetLoaders::Register() {
    AssetStore::RegisterLoader(AssetKind::Picture, [](const std::filesystem::path& file,
                                                      const std::string& name, std::string& error) {
        return std::static_pointer_cast<Asset>(LoadPicture(file, name, error));
    });
    AssetStore::RegisterLoader(
        AssetKind::Font, [](const std::filesystem::path& file, const std::string& name, std::string& error) {
            // A null font stays null through the cast, so a failure reaches the store as null
            // together with `error`.
            return std::static_pointer_cast<Asset>(LoadFont(file, name, error));
        });
}

// Hands out the cache's own folder by reference, so assigning to the result changes where
// PictureCache looks.
std::filesystem::path& AssetLoaders::BakedFolder() {
    return PictureCache::Folder();
}

bool AssetLoaders::BakePictures(const std::filesystem::path& content, const std::filesystem::path& folder,
                                std::string& report, std::string& error) {
    PictureCache::Baked baked;
    // Only a failure of the bake as a whole returns false. Documents that could not be made are
    // listed in the report, and the result is still true.
    if (!PictureCache::Bake(content, folder, baked, error)) return false;
    report = "pictures: " + std::to_string(baked.made) + " made, " + std::to_string(baked.kept) + " kept, " +
             std::to_string(baked.removed) + " removed";
    for (const auto& f : baked.failed)
        report += "\n" + f + ": could not be made (see velmora --check-content)";
    return true;
}

bool AssetLoaders::DecodeSvg(const std::vector<uint8_t>& bytes, Image& out, std::string& error) {
    return RasteriseSvg(bytes, out, error);
}

bool AssetLoaders::DecodePicture(const std::filesystem::path& file, Image& out, std::string& error) {
    const std::string ext = Extension(file);
    // Tested before the file is opened, so an unsupported type costs no read.
    if (ext != ".png" && ext != ".svg") {
        error = "unsupported picture type \"" + ext + "\" (expected .png or .svg)";
        return false;
    }
    std::vector<uint8_t> bytes;
    if (!FileBytes::Read(file, bytes, error, kMaxFileBytes)) return false;
    // The two branches differ in accounting: RasteriseSvg charges the picture budget itself, while
    // a decoded PNG is left for the caller to charge.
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
        // The order matters: the budget is charged last, so a document that cannot be read or
        // fails the check takes nothing from it. The charge is four bytes a pixel, 2,097,152 for
        // 1024 by 512. When any step fails, `decoded` is still false and control falls through to
        // the placeholder below.
        if (FileBytes::Read(file, *doc, why, kMaxFileBytes) && SvgRaster::Check(*doc, pw, ph, scale, why) &&
            (!store || store->Charge(static_cast<size_t>(pw) * ph * 4, why))) {
            auto sprite = DeferredSvg(std::move(doc), pw, ph, name);
            // DeferredSvg does not know the document's scale, so it is applied here. A scale of 2
            // doubles pixelsPerUnit, so one unit spans twice as many pixels.
            sprite->pixelsPerUnit *= static_cast<float>(scale);
            return sprite;
        }
    } else if (Extension(file) == ".svg") {
        std::vector<uint8_t> bytes;
        decoded = FileBytes::Read(file, bytes, why, kMaxFileBytes) && RasteriseSvg(bytes, img, why, &scale);
    } else {
        // PNG files and unsupported types come this way. An SVG must not, as its pixels would be
        // charged twice.
        decoded = DecodePicture(file, img, why) && Budgeted(img, why);
    }
    if (!decoded) {
        // FileBytes names the path; the content path is what authors know.
        const std::string full = file.string() + ": ";
        // Searching from position 0 backwards can match only at the very start, so a path
        // mentioned later in the message is kept.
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

// Reads just the first four bytes to recognise the format; the font keeps the file's path rather
// than its contents.
std::shared_ptr<Font> AssetLoaders::LoadFont(const std::filesystem::path& file, const std::string& name,
                                             std::string& error) {
    // Opened without blocking and read only when a regular file, as every content file is.
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    struct stat st {};
    // fstat asks about the open descriptor, not the path, so the file tested is the one read
    // below. The descriptor may be open even when this test fails, hence the conditional close.
    if (fd < 0 || ::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        if (fd >= 0) ::close(fd);
        error = name + ": cannot read the file";
        return nullptr;
    }
    uint8_t sig[4] = {};
    const ssize_t n = ::read(fd, sig, 4);
    ::close(fd);
    // A file shorter than four bytes fails on n before its signature is compared.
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
