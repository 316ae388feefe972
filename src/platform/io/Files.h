#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace vel {

// Files in the app's persistent data folder. Every operation takes a bare file name; a name with a
// path separator, "..", or nothing in it is refused, so no caller can reach outside the folder.
// Operations wait for pictures still being written in the background (screen captures) first.
class Files {
  public:
    // The folder of the engine in use, set by the app or the headless driver while that engine is
    // current. An engine without one of its own (and code with no engine running) uses the process's:
    // the one set while no engine ran, else a per-user default.
    static std::filesystem::path DataFolder();
    static void SetDataFolder(std::filesystem::path folder);

    static bool ValidName(std::string_view name);
    // The full path of a data-folder file; empty for a refused name.
    static std::filesystem::path PathOf(std::string_view name);

    static constexpr size_t kMaxReadBytes = 64u << 20;
    static bool Read(std::string_view name, std::vector<uint8_t>& out, std::string& error);
    // False when the name is refused or there was no such file.
    static bool Delete(std::string_view name);
    static bool Exists(std::string_view name);
    // Names of the regular files matching a pattern of literal characters, '*' (any run) and '?' (any
    // one character), sorted.
    static std::vector<std::string> List(std::string_view pattern);
    static bool Matches(std::string_view pattern, std::string_view name);
};

}  // namespace vel
