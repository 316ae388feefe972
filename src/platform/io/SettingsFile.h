#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace vel {

// A small file of whole-number settings the platform keeps for itself (where the window was, say),
// apart from the game's preference store: one JSON object of named integers. Writes go to a
// temporary file that then replaces the old one, so a crash leaves the old settings or the new ones.
// A missing file is an empty one; an unreadable or malformed one is reported and read as empty, and is
// replaced by the next save (these are conveniences, never the player's data).
class SettingsFile {
  public:
    explicit SettingsFile(std::filesystem::path file) : file_(std::move(file)) {}

    // False with the reason when the file exists but cannot be read as settings.
    bool Load(std::string& error);
    bool Save(std::string& error) const;

    std::optional<int> Get(const std::string& key) const;
    void Set(const std::string& key, int value) { values_[key] = value; }
    void Clear() { values_.clear(); }

    const std::filesystem::path& file() const { return file_; }

  private:
    std::filesystem::path file_;
    std::map<std::string, int> values_;
};

}  // namespace vel
