#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace vel {

// The desktop window's look, from the build file's "window" object: "icon", a picture under the
// content folder, and "backdrop", the colour "#RRGGBB" of the bars beside a letterboxed screen. Both
// may be left out (no icon; black bars).
struct WindowLook {
    std::filesystem::path icon;  // empty: none
    Color backdrop{0, 0, 0, 1};

    // What the build file says; each problem is added to `problems` as a line naming build.json, and
    // what it concerns is left at its default.
    static WindowLook Read(const std::filesystem::path& contentDir, std::vector<std::string>& problems);
    // Read, and the icon decoded as the window would: the problems the content check reports.
    static std::vector<std::string> Check(const std::filesystem::path& contentDir);
};

}  // namespace vel
