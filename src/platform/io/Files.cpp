/*
 * Resolves bare file names against the data folder in use and reads, lists, tests and deletes
 * files there. PathOf is the gate: it returns an empty path for a name ValidName refuses, and
 * Read, Delete and Exists stop on that before touching the disk. DataFolder prefers the current
 * engine's folder to the process's, which a mutex guards. Background writes are waited for before
 * the disk is looked at, so a queued file is found complete.
 */
#include "platform/io/Files.h"

#include <algorithm>
#include <cstdlib>
#include <mutex>
#include <system_error>

#include "platform/core/World.h"
#include "platform/io/BackgroundWrites.h"
#include "platform/io/FileBytes.h"

namespace vel {

namespace {

// An engine's own folder; empty until one is set for it.
struct EngineFolder : WorldPart {
    std::filesystem::path folder;
};

// The process's folder, which engines without one of their own use (and code running with no engine).
std::mutex folderMutex;
std::filesystem::path processFolder;

// A variable that is set but empty counts as unset. With HOME=/home/a and no XDG_DATA_HOME the
// result is /home/a/.local/share/velmora.
std::filesystem::path DefaultFolder() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / "velmora";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "velmora";
    return std::filesystem::current_path() / "velmora-data";
}

}  // namespace

std::filesystem::path Files::DataFolder() {
    if (World* w = World::CurrentOrNull()) {
        if (const auto& own = w->Part<EngineFolder>().folder; !own.empty()) return own;
    }
    std::lock_guard lock(folderMutex);
    // Empty means none chosen yet: the default is worked out, created and kept. A folder from
    // SetDataFolder is not created here.
    if (processFolder.empty()) {
        processFolder = DefaultFolder();
        std::error_code ec;
        std::filesystem::create_directories(processFolder, ec);
    }
    return processFolder;
}

void Files::SetDataFolder(std::filesystem::path f) {
    if (World* w = World::CurrentOrNull()) {
        w->Part<EngineFolder>().folder = std::move(f);
        return;
    }
    std::lock_guard lock(folderMutex);
    processFolder = std::move(f);
}

bool Files::ValidName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    if (name.find("..") != std::string_view::npos) return false;
    // The explicit length 3 keeps the NUL in the set; a plain literal would end before it.
    return name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

std::filesystem::path Files::PathOf(std::string_view name) {
    if (!ValidName(name)) return {};
    return DataFolder() / std::filesystem::path(std::string(name));
}

bool Files::Read(std::string_view name, std::vector<uint8_t>& out, std::string& error) {
    auto path = PathOf(name);
    if (path.empty()) {
        error = "refused file name \"" + std::string(name) + "\"";
        return false;
    }
    BackgroundWrites::Wait();
    return FileBytes::Read(path, out, error, kMaxReadBytes);
}

bool Files::Delete(std::string_view name) {
    auto path = PathOf(name);
    if (path.empty()) return false;
    BackgroundWrites::Wait();
    std::error_code ec;
    // A link to a regular file passes the test, and remove then takes the link, not its target.
    return std::filesystem::is_regular_file(path, ec) && std::filesystem::remove(path, ec);
}

bool Files::Exists(std::string_view name) {
    auto path = PathOf(name);
    if (path.empty()) return false;
    BackgroundWrites::Wait();
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

std::vector<std::string> Files::List(std::string_view pattern) {
    BackgroundWrites::Wait();
    std::vector<std::string> names;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(DataFolder(), ec), end; !ec && it != end; it.increment(ec)) {
        // Separate from ec, so an entry whose type cannot be read is skipped without ending the
        // listing.
        std::error_code typeEc;
        if (!it->is_regular_file(typeEc)) continue;
        std::string name = it->path().filename().string();
        if (Matches(pattern, name)) names.push_back(std::move(name));
    }
    std::sort(names.begin(), names.end());
    return names;
}

bool Files::Matches(std::string_view pattern, std::string_view name) {
    // Greedy glob with backtracking to the last '*': linear in practice, no recursion.
    size_t p = 0, n = 0, starP = std::string_view::npos, starN = 0;
    // With "a*bc" on "abbc", the star first takes nothing; 'c' then fails against the second 'b',
    // so the star takes one character more and "bc" matches the rest.
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            starP = p++;
            starN = n;
        } else if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == name[n])) {
            ++p;
            ++n;
        } else if (starP != std::string_view::npos) {
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    // Pattern left over means the name was too short: "a?" fails on "a".
    return p == pattern.size();
}

}  // namespace vel
