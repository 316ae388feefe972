/*
 * Keeps named integers in a map that Load fills from a JSON file and Save writes back whole.
 * Changes made in memory reach the disk only through Save.
 */
#include "platform/io/SettingsFile.h"

#include <limits>
#include <nlohmann/json.hpp>
#include <system_error>

#include "platform/io/FileBytes.h"

namespace vel {

namespace {
constexpr size_t kMaxBytes = 64 * 1024;
}

bool SettingsFile::Load(std::string& error) {
    // Cleared first, so a failed load leaves no values from before.
    values_.clear();
    std::error_code ec;
    if (!std::filesystem::exists(file_, ec)) return true;
    std::string text;
    if (!FileBytes::ReadText(file_, text, error, kMaxBytes)) return false;
    // With exceptions off, malformed text gives a discarded value, which the object test below
    // catches.
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (!doc.is_object()) {
        error = file_.string() + ": not a JSON object";
        return false;
    }
    for (const auto& [key, v] : doc.items()) {
        // 3.0 is refused because it is stored as a float, and 2147483648 because it exceeds an
        // int. One bad entry discards them all.
        if (!v.is_number_integer() || v.get<long long>() < std::numeric_limits<int>::min() ||
            v.get<long long>() > std::numeric_limits<int>::max()) {
            values_.clear();
            error = file_.string() + ": \"" + key + "\" is not a whole number";
            return false;
        }
        values_[key] = v.get<int>();
    }
    return true;
}

bool SettingsFile::Save(std::string& error) const {
    // Starts as an object so that an empty map is written as {} rather than null, which Load would
    // refuse.
    nlohmann::json doc = nlohmann::json::object();
    for (const auto& [key, v] : values_) doc[key] = v;
    const std::string text = doc.dump(1) + "\n";
    return FileBytes::WriteAtomic(file_, reinterpret_cast<const uint8_t*>(text.data()), text.size(), error);
}

// An absent key gives nullopt, distinct from a stored 0, and is not added to the map.
std::optional<int> SettingsFile::Get(const std::string& key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

}  // namespace vel
