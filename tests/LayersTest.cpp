// Each folder of src/ may include only the folders below it, game/'s folders too. The tables are the one
// place the layering is written down; a new folder must be added to them.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace vel::test {
namespace {

namespace fs = std::filesystem;

// Folder -> the folders its files may include (besides its own). "platform/*" and "game/*" stand for
// every folder under them.
const std::map<std::string, std::set<std::string>> kAllowed = {
    {"platform/core", {}},
    {"platform/prefs", {"platform/core"}},
    {"platform/io", {"platform/core"}},
    // Content files are read through io's reader, which opens without blocking and takes regular files only.
    {"platform/content", {"platform/core", "platform/io"}},
    {"platform/net", {"platform/core", "platform/io"}},
    {"platform/device", {"platform/core", "platform/io"}},
    {"platform/audio", {"platform/core", "platform/content", "platform/io"}},
    {"platform/render", {"platform/core", "platform/content", "platform/io"}},
    {"platform/input", {"platform/core", "platform/render"}},
    // The image downloader puts pictures from net into image controls.
    {"platform/ui",
     {"platform/core", "platform/content", "platform/io", "platform/net", "platform/render",
      "platform/input"}},
    {"platform/ads",
     {"platform/core", "platform/content", "platform/io", "platform/render", "platform/input",
      "platform/ui"}},
    {"platform/headless", {"platform/*"}},
    {"app", {"platform/*", "game/*"}},
};

// What game code may include of the platform: its device services (not the headless driver).
const std::set<std::string> kGamePlatform = {
    "platform/core",  "platform/prefs",  "platform/content", "platform/io", "platform/net", "platform/device",
    "platform/audio", "platform/render", "platform/input",   "platform/ui", "platform/ads"};

// game/ from the bottom up: shared services low, the scenes' central components high. A lower folder
// tells a higher one of something through an event or a small interface it owns (the store's opener,
// the coins' display), never by including it.
const std::map<std::string, std::set<std::string>> kGameLayers = {
    // Store keys, scene names, coins, sounds, popups, calm motion: what every scene uses.
    {"game/services", {}},
    {"game/contest", {"game/services"}},
    {"game/tutorial", {"game/services"}},
    {"game/ads", {"game/services"}},
    // The store panel, the rating, the sound switches.
    {"game/ui", {"game/services", "game/ads"}},
    // The dress-up scene's central component and its parts.
    {"game/dressup", {"game/services", "game/contest", "game/ads", "game/ui"}},
    {"game/makeup", {"game/services", "game/dressup"}},
    {"game/capture", {"game/services", "game/dressup", "game/ui"}},
    {"game/promo", {"game/services"}},
    // The splash, loading, menu and matchmaking, over everything they start.
    {"game/shell", {"game/services", "game/contest", "game/ads", "game/ui", "game/dressup", "game/promo"}},
};

// The folders a file of `folder` may include besides its own; null when the folder is in no table.
const std::set<std::string>* AllowedFor(const std::string& folder, std::set<std::string>& scratch) {
    if (folder.rfind("game/", 0) == 0) {
        const auto layer = kGameLayers.find(folder);
        if (layer == kGameLayers.end()) return nullptr;
        scratch = kGamePlatform;
        scratch.insert(layer->second.begin(), layer->second.end());
        return &scratch;
    }
    const auto known = kAllowed.find(folder);
    return known == kAllowed.end() ? nullptr : &known->second;
}

// Headers of the backends, which only platform/ may see.
const std::vector<std::string> kBackendHeaders = {"SDL", "curl/", "nlohmann/", "png.h", "pngconf.h"};

// "src/platform/ui/Button.cpp" -> "platform/ui"; "src/app/main.cpp" -> "app".
std::string FolderOf(const fs::path& relative) {
    auto it = relative.begin();
    std::string top = it->string();
    if (++it == relative.end() || std::next(it) == relative.end()) return top;
    return top + "/" + it->string();
}

bool Allows(const std::set<std::string>& allowed, const std::string& folder) {
    if (allowed.count(folder)) return true;
    size_t slash = folder.find('/');
    return slash != std::string::npos && allowed.count(folder.substr(0, slash) + "/*");
}

// Every include a folder's layer may not make, as "file: include (why)".
std::vector<std::string> Violations(const fs::path& src) {
    static const std::regex include(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
    std::vector<std::string> found;
    std::vector<fs::path> files;
    for (const auto& e : fs::recursive_directory_iterator(src)) {
        std::string ext = e.path().extension().string();
        if (e.is_regular_file() && (ext == ".h" || ext == ".cpp")) files.push_back(e.path());
    }
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
        const fs::path rel = fs::relative(file, src);
        const std::string folder = FolderOf(rel);
        const bool game = folder.rfind("game/", 0) == 0;
        std::set<std::string> scratch;
        const std::set<std::string>* allowed = AllowedFor(folder, scratch);
        if (!allowed) {
            found.push_back(rel.generic_string() + ": folder " + folder + " is not in the layer table");
            continue;
        }
        std::ifstream in(file);
        std::string line;
        std::smatch m;
        while (std::getline(in, line)) {
            if (!std::regex_search(line, m, include)) continue;
            const std::string target = m[2];
            const std::string where = rel.generic_string() + ": " + target;
            if (m[1] == "<") {
                for (const std::string& backend : kBackendHeaders)
                    if (game && target.rfind(backend, 0) == 0) found.push_back(where + " (a backend header)");
                continue;
            }
            size_t first = target.find('/');
            size_t second = first == std::string::npos ? first : target.find('/', first + 1);
            if (second == std::string::npos) continue;  // beside the file
            const std::string to = target.substr(0, second);
            if (to == folder) continue;
            if (!Allows(*allowed, to))
                found.push_back(where + " (" + folder + " may not include " + to + ")");
        }
    }
    return found;
}

TEST(LayersTest, TheSourcesKeepToTheirLayers) {
    const fs::path src = fs::path(VELMORA_SOURCE_TESTS) / ".." / "src";
    ASSERT_TRUE(fs::is_directory(src / "platform"));
    EXPECT_EQ(Violations(src), std::vector<std::string>{});
}

TEST(LayersTest, FindsEveryKindOfCrossing) {
    const fs::path src = fs::path(VELMORA_SOURCE_TESTS) / "fixtures" / "layers" / "src";
    EXPECT_EQ(
        Violations(src),
        (std::vector<std::string>{
            "game/services/Bad.h: game/shell/MenuScript.h (game/services may not include game/shell)",
            "game/shell/Bad.h: SDL.h (a backend header)",
            "game/shell/Bad.h: nlohmann/json.hpp (a backend header)",
            "game/shell/Bad.h: platform/headless/Driver.h (game/shell may not include platform/headless)",
            "game/widgets/New.h: folder game/widgets is not in the layer table",
            "platform/core/Bad.h: platform/ui/Canvas.h (platform/core may not include platform/ui)",
            "platform/core/Bad.h: game/services/PrefKeys.h (platform/core may not include game/services)",
            "platform/widgets/New.h: folder platform/widgets is not in the layer table",
        }));
}

}  // namespace
}  // namespace vel::test
