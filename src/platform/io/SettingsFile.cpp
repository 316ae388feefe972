#include "platform/io/SettingsFile.h"

#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>

namespace vel {

namespace {
constexpr std::uintmax_t kMaxBytes = 64 * 1024;
}

bool SettingsFile::Load(std::string& error) {
    values_.clear();
    std::error_code ec;
    if (!std::filesystem::exists(file_, ec)) return true;
    const auto size = std::filesystem::file_size(file_, ec);
    if (ec || size > kMaxBytes) {
        error = file_.string() + ": " + (ec ? ec.message() : "too large for a settings file");
        return false;
    }
    std::ifstream in(file_, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (!in) {
        error = file_.string() + ": cannot be read";
        return false;
    }
    const nlohmann::json doc = nlohmann::json::parse(text.str(), nullptr, false);
    if (!doc.is_object()) {
        error = file_.string() + ": not a JSON object";
        return false;
    }
    for (const auto& [key, v] : doc.items()) {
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
    nlohmann::json doc = nlohmann::json::object();
    for (const auto& [key, v] : values_) doc[key] = v;
    std::filesystem::path tmp = file_;
    tmp += ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out << doc.dump(1) << '\n';
        out.flush();
        if (!out) {
            error = "cannot write " + tmp.string();
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(tmp, file_, ec);
    if (ec) {
        error = "cannot replace " + file_.string() + ": " + ec.message();
        std::filesystem::remove(tmp, ec);
        return false;
    }
    return true;
}

std::optional<int> SettingsFile::Get(const std::string& key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

}  // namespace vel
