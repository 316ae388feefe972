#include "platform/content/AssetStore.h"

#include <fstream>
#include <sstream>
#include <system_error>

namespace vel {
namespace {
std::map<AssetKind, AssetStore::Loader>& Loaders() {
    static std::map<AssetKind, AssetStore::Loader> loaders;
    return loaders;
}
AssetStore* gCurrent = nullptr;

std::shared_ptr<Asset> LoadText(const std::filesystem::path& file, const std::string& name,
                                std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = name + ": cannot read the file";
        return nullptr;
    }
    std::ostringstream s;
    s << in.rdbuf();
    auto asset = std::make_shared<TextAsset>();
    asset->text = s.str();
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

std::shared_ptr<Asset> AssetStore::Get(AssetKind kind, const std::string& name, std::string& error) {
    auto key = std::make_pair(kind, name);
    if (auto it = cache_.find(key); it != cache_.end()) {
        error = it->second.error;
        return it->second.asset;
    }
    Entry entry;
    // Content names stay inside the content folder: no absolute paths, no "..".
    std::filesystem::path rel(name);
    bool inside = !name.empty() && rel.is_relative();
    for (const auto& part : rel) inside = inside && part != "..";
    if (!inside) {
        entry.error = "\"" + name + "\" is not a path inside the content folder";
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
