// The photo gallery in a browser: the picture is downloaded under the gallery's name, which is where a
// phone's browser keeps what the player saves.

#include <emscripten.h>

#include "platform/core/Log.h"
#include "platform/device/GallerySaver.h"
#include "platform/io/FileBytes.h"
#include "platform/io/Files.h"

// The page's functions (src/app/web/velmora-library.js).
extern "C" {
void velmora_download(const char* name, const char* type, const uint8_t* bytes, int size);
}

namespace vel {

// A browser's downloads have no folder the page could name or choose.
void GallerySaver::SetGalleryFolder(World&, std::filesystem::path) {}

std::filesystem::path GallerySaver::GalleryFolder() {
    return {};
}

std::filesystem::path GallerySaver::PicturesFolder() {
    return {};
}

bool GallerySaver::Save(const std::filesystem::path& file, const std::filesystem::path&, std::string_view,
                        std::string_view fileName, std::filesystem::path& saved, std::string& error) {
    std::vector<uint8_t> bytes;
    if (!FileBytes::Read(file, bytes, error, Files::kMaxReadBytes)) return false;
    const std::string name = std::string(fileName) + file.extension().string();
    const std::string type = file.extension() == ".png" ? "image/png" : "application/octet-stream";
    velmora_download(name.c_str(), type.c_str(), bytes.data(), static_cast<int>(bytes.size()));
    saved = std::filesystem::path("Downloads") / name;
    return true;
}

void GallerySaver::SaveImageToGallery(const std::filesystem::path& file, std::string_view album,
                                      std::string_view fileName, const Done& done) {
    std::filesystem::path saved;
    std::string error;
    const bool ok = Save(file, {}, album, fileName, saved, error);
    if (ok)
        Log::Info("gallery: downloaded " + saved.string());
    else
        Log::Error("gallery: " + file.filename().string() + " not saved: " + error);
    if (done) done(ok, ok ? saved.string() : error);
}

}  // namespace vel
