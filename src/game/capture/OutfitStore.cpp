/*
 * Holds the outfit slots in memory and moves them to and from a text file: a header line, then one
 * line per filled slot with its index, code and optional thumbnail name, parted by spaces. Load
 * replaces the slots with what the file holds. Put changes memory alone, so a change lasts only
 * once Save has succeeded, and deleting the picture it replaced is left to the caller.
 */
#include "game/capture/OutfitStore.h"

#include <sstream>
#include <string_view>
#include <system_error>
#include <vector>

#include "platform/core/Log.h"
#include "platform/io/FileBytes.h"
#include "platform/io/Files.h"

namespace vel::game {

namespace {
constexpr std::string_view kHeader = "velmora-outfits 1";
constexpr size_t kMaxBytes = 64 * 1024;  // twelve short lines; anything larger is no list of ours
constexpr std::string_view kThumbnailPrefix = "outfit-";
constexpr std::string_view kThumbnailSuffix = ".thumb";

// The name must be longer than prefix and suffix together, so the two cannot overlap and something
// stands between them.
bool IsThumbnailName(const std::string& name) {
    return name.size() > kThumbnailPrefix.size() + kThumbnailSuffix.size() &&
           name.starts_with(kThumbnailPrefix) && name.ends_with(kThumbnailSuffix) && Files::ValidName(name);
}
}  // namespace

bool OutfitStore::Load(std::string& error) {
    slots_ = {};
    const auto path = Files::PathOf(kFile);
    std::error_code ec;
    if (!std::filesystem::exists(std::filesystem::symlink_status(path, ec))) return true;
    std::string text;
    if (!FileBytes::ReadText(path, text, error, kMaxBytes)) return false;
    std::istringstream in(text);
    std::string line;
    if (!std::getline(in, line) || line != kHeader) {
        auto aside = path;
        aside += ".damaged";
        std::filesystem::rename(path, aside, ec);
        error = std::string(kFile) + " is not a list of outfits; kept aside as " + aside.filename().string();
        return false;
    }
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        int i = -1;
        std::string code, thumbnail, rest;
        // The thumbnail is optional: on "3 CODE" its read fails, the read of `rest` then fails
        // too, and the line is kept. A fourth field refuses the line.
        if (!(fields >> i >> code) || i < 0 || i >= kSlots ||
            (fields >> thumbnail && !IsThumbnailName(thumbnail)) || (fields >> rest)) {
            Log::Error(std::string(kFile) + ": a line that does not read is left out: " + line.substr(0, 80));
            continue;
        }
        // If two lines name the same slot, the later one wins.
        slots_[static_cast<size_t>(i)] = {code, thumbnail};
    }
    return true;
}

bool OutfitStore::Save(std::string& error) const {
    std::string text(kHeader);
    text += '\n';
    for (int i = 0; i < kSlots; ++i) {
        const Slot& s = slots_[static_cast<size_t>(i)];
        if (s.empty()) continue;
        // Nothing is quoted, so a code must hold no white space or Load would split it.
        text += std::to_string(i) + ' ' + s.code;
        if (!s.thumbnail.empty()) text += ' ' + s.thumbnail;
        text += '\n';
    }
    return FileBytes::WriteAtomic(Files::PathOf(kFile), reinterpret_cast<const uint8_t*>(text.data()),
                                  text.size(), error);
}

// Compared before the slot is overwritten; an unchanged name leaves `replaced` empty, so the
// caller does not delete a picture still in use. `i` is not checked.
void OutfitStore::Put(int i, std::string code, std::string thumbnail, std::string& replaced) {
    Slot& s = slots_[static_cast<size_t>(i)];
    replaced = s.thumbnail == thumbnail ? std::string() : s.thumbnail;
    s = {std::move(code), std::move(thumbnail)};
}

int OutfitStore::Count() const {
    int n = 0;
    for (const Slot& s : slots_) n += s.empty() ? 0 : 1;
    return n;
}

// Slot 3 tries outfit-3-0.thumb, then outfit-3-1.thumb, passing over names found on disk or in a
// slot.
std::string OutfitStore::NewThumbnailName(int i) const {
    for (int n = 0;; ++n) {
        std::string name = std::string(kThumbnailPrefix) + std::to_string(i) + '-' + std::to_string(n) +
                           std::string(kThumbnailSuffix);
        bool used = Files::Exists(name);
        for (const Slot& s : slots_) used = used || s.thumbnail == name;
        if (!used) return name;
    }
}

}  // namespace vel::game
