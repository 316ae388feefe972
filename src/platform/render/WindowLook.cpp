/*
 * Reads the window's icon and backdrop from build.json, noting each bad entry in the caller's list
 * and carrying on with the default. Check builds on Read and then tries to decode the icon it
 * accepted.
 */
#include "platform/render/WindowLook.h"

#include <nlohmann/json.hpp>

#include "platform/core/FieldCodecs.h"
#include "platform/io/FileBytes.h"
#include "platform/render/AssetLoaders.h"

namespace vel {

namespace {
constexpr size_t kMaxBuildBytes = 1u << 20;
}

WindowLook WindowLook::Read(const std::filesystem::path& contentDir, std::vector<std::string>& problems) {
    WindowLook look;
    std::string text, error;
    if (!FileBytes::ReadText(contentDir / "build.json", text, error, kMaxBuildBytes)) {
        problems.push_back("build.json: " + error);
        return look;
    }
    // With exceptions off, broken JSON gives a discarded value, which is not an object and so
    // returns the defaults below.
    const auto doc = nlohmann::json::parse(text, nullptr, false, /*ignore_comments=*/true);
    if (!doc.is_object() || !doc.contains("window")) return look;  // the scene list reports a broken file
    const auto& w = doc["window"];
    if (!w.is_object()) {
        problems.push_back("build.json: \"window\" must be an object");
        return look;
    }
    if (w.contains("icon")) {
        const std::filesystem::path icon = w["icon"].is_string() ? w["icon"].get<std::string>() : "";
        // Normalising exposes a path that climbs out: "art/../../x.png" becomes "../x.png" and is
        // refused, while "art/../x.png" becomes "x.png" and is accepted.
        const std::string normal = icon.lexically_normal().generic_string();
        if (icon.empty() || !icon.is_relative() || normal == ".." || normal.rfind("../", 0) == 0)
            problems.push_back(
                "build.json: the window icon must be a picture file inside the content folder");
        else
            look.icon = contentDir / icon;
    }
    if (w.contains("backdrop") &&
        (!w["backdrop"].is_string() || !ParseColor(w["backdrop"].get<std::string>(), look.backdrop))) {
        // ParseColor writes straight into look.backdrop, so black is restored whatever a failed
        // parse left there.
        look.backdrop = {0, 0, 0, 1};
        problems.push_back("build.json: the window backdrop must be a colour \"#RRGGBB\"");
    }
    return look;
}

std::vector<std::string> WindowLook::Check(const std::filesystem::path& contentDir) {
    std::vector<std::string> problems;
    const WindowLook look = Read(contentDir, problems);
    Image img;
    std::string error;
    // A refused icon was left empty by Read, so it is not reported twice.
    if (!look.icon.empty() && !AssetLoaders::DecodePicture(look.icon, img, error))
        problems.push_back("build.json: the window icon " +
                           look.icon.lexically_relative(contentDir).string() + ": " + error);
    return problems;
}

}  // namespace vel
