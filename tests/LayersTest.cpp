// Each folder of src/ may include only the folders below it. The table is the one place the layering
// is written down; a new folder must be added to it.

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

// What game code may include: the platform's device services (not the headless driver) and itself.
const std::set<std::string> kGameAllowed = {
    "platform/core",  "platform/prefs",  "platform/content", "platform/io", "platform/net", "platform/device",
    "platform/audio", "platform/render", "platform/input",   "platform/ui", "platform/ads", "game/*"};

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
        const auto known = kAllowed.find(folder);
        if (!game && known == kAllowed.end()) {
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
            if (!Allows(game ? kGameAllowed : known->second, to))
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
            "game/shell/Bad.h: SDL.h (a backend header)",
            "game/shell/Bad.h: nlohmann/json.hpp (a backend header)",
            "game/shell/Bad.h: platform/headless/Driver.h (game/shell may not include platform/headless)",
            "platform/core/Bad.h: platform/ui/Canvas.h (platform/core may not include platform/ui)",
            "platform/core/Bad.h: game/shell/PrefKeys.h (platform/core may not include game/shell)",
            "platform/widgets/New.h: folder platform/widgets is not in the layer table",
        }));
}

}  // namespace
}  // namespace vel::test
