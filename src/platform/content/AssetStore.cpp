#include "platform/content/AssetStore.h"

#include <system_error>

#include "platform/io/FileBytes.h"

namespace vel {
namespace {
std::map<AssetKind, AssetStore::Loader>& Loaders() {
    static std::map<AssetKind, AssetStore::Loader> loaders;
    return loaders;
}
AssetStore* gCurrent = nullptr;
constexpr size_t kMaxTextBytes = 4u << 20;

std::shared_ptr<Asset> LoadText(const std::filesystem::path& file, const std::string& name,
                                std::string& error) {
    auto asset = std::make_shared<TextAsset>();
    std::string why;
    if (!FileBytes::ReadText(file, asset->text, why, kMaxTextBytes)) {
        const std::string full = file.string() + ": ";
        if (why.rfind(full, 0) == 0) why = why.substr(full.size());
        error = name + ": cannot read the file (" + why + ")";
        return nullptr;
    }
    return asset;
}
}  // namespace

void AssetStore::RegisterLoader(AssetKind kind, Loader loader) {
    Loaders()[kind] = std::move(loader);
}

AssetStore::AssetStore(std::filesystem::path contentRoot) : root_(std::move(contentRoot)) {
    gCurrent = this;
}

AssetStore* AssetStore::Current() {
    return gCurrent;
}

bool AssetStore::InsideContent(const std::string& name) {
    std::filesystem::path rel(name);
    bool inside =
        !name.empty() && rel.is_relative() && !rel.has_root_name() && name.find('\0') == std::string::npos;
    for (const auto& part : rel) inside = inside && part != "..";
    return inside;
}

bool AssetStore::Charge(size_t bytes, std::string& error) {
    if (bytes > kPictureBudget - charged_) {
        error = "pictures would take more than " + std::to_string(kPictureBudget >> 20) + " MiB (" +
                std::to_string(charged_ >> 20) + " MiB taken, this one " + std::to_string(bytes >> 20) +
                " MiB)";
        return false;
    }
    charged_ += bytes;
    return true;
}

std::shared_ptr<Asset> AssetStore::Get(AssetKind kind, const std::string& name, std::string& error) {
    auto key = std::make_pair(kind, name);
    if (auto it = cache_.find(key); it != cache_.end()) {
        error = it->second.error;
        return it->second.asset;
    }
    Entry entry;
    // Content names stay inside the content folder: no absolute paths, no "..".
    std::filesystem::path rel(name);
    const std::string shown = name.size() > 200 ? name.substr(0, 200) + "..." : name;
    if (!InsideContent(name)) {
        entry.error = "\"" + shown + "\" is not a path inside the content folder";
    } else {
        std::filesystem::path file = root_ / rel;
        std::error_code ec;
        bool exists = std::filesystem::is_regular_file(file, ec);
        auto loader = Loaders().find(kind);
        if (kind == AssetKind::Text) {
            if (exists)
                entry.asset = LoadText(file, name, entry.error);
            else
                entry.error = name + ": no such file";
        } else if (loader != Loaders().end()) {
            // Loaders see missing files too: a missing picture still draws as a visible placeholder.
            entry.asset = loader->second(file, name, entry.error);
            if (!exists)
                entry.error = name + ": no such file";
            else if (!entry.asset && entry.error.empty())
                entry.error = name + ": could not be loaded";
        } else if (!exists) {
            entry.error = name + ": no such file";
        } else {
            entry.error = name + std::string(": no loader for ") + AssetKindName(kind) + " assets";
        }
        if (entry.asset) entry.asset->name = name;
    }
    error = entry.error;
    auto asset = entry.asset;
    cache_.emplace(std::move(key), std::move(entry));
    return asset;
}

}  // namespace vel
