#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace vel {

class World;

// The phone's photo gallery as a desktop has it: pictures are copied into an album folder of the
// user's pictures folder. An existing picture is never replaced: "My Art.png" is followed by
// "My Art (2).png", "My Art (3).png"... The copy appears whole or not at all.
class GallerySaver {
  public:
    // Called once the save is over, on the main thread: whether it was saved, and where (or why not).
    using Done = std::function<void(bool saved, const std::string& pathOrError)>;

    // Copies `file` into `album` under `fileName` plus the file's own extension. A failure (no such
    // file, no pictures folder, no permission) is logged; the source file is never touched.
    static void SaveImageToGallery(const std::filesystem::path& file, std::string_view album,
                                   std::string_view fileName, const Done& done = {});

    // Where this engine's gallery is: a run that must keep to its own folder (a headless run keeps to
    // its data folder) names one here; empty (the default) is the user's pictures folder.
    static void SetGalleryFolder(World& world, std::filesystem::path folder);
    static std::filesystem::path GalleryFolder();

    // The user's pictures folder: $XDG_PICTURES_DIR when set, else what `xdg-user-dir PICTURES` answers
    // (run without a shell) when it names a folder of its own, else ~/Pictures. Empty when there is no
    // home folder either.
    static std::filesystem::path PicturesFolder();

    // The copy itself: false with the reason.
    static bool Save(const std::filesystem::path& file, const std::filesystem::path& picturesFolder,
                     std::string_view album, std::string_view fileName, std::filesystem::path& saved,
                     std::string& error);
};

}  // namespace vel
