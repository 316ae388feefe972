#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/core/Asset.h"

namespace vel {

// Loads each content file once and hands out shared copies. Loaders for each kind of asset are
// registered by the service that knows the format (pictures by render/, sounds by audio/, ...).
class AssetStore {
  public:
    // Returns the asset, or nullptr with `error` set ("sprites/x.png: no such file").
    using Loader = std::function<std::shared_ptr<Asset>(const std::filesystem::path& file,
                                                        const std::string& name, std::string& error)>;
    static void RegisterLoader(AssetKind kind, Loader loader);

    explicit AssetStore(std::filesystem::path contentRoot);
    static AssetStore* Current();

    const std::filesystem::path& Root() const { return root_; }

    // A content name is a relative path without "..": it cannot name a file outside the folder. (Links
    // inside the folder are the authors' own and are followed.)
    static bool InsideContent(const std::string& name);

    // Decoded pictures share one budget, so that content cannot exhaust memory a picture at a time.
    // Charge() takes `bytes` from it, or returns false with `error` set and takes nothing.
    static constexpr size_t kPictureBudget = size_t{768} << 20;
    bool Charge(size_t bytes, std::string& error);
    size_t Charged() const { return charged_; }
    // `name` is a path under the content folder: "sprites/dress_1.svg". Failed loads are remembered,
    // so a broken file is reported once.
    std::shared_ptr<Asset> Get(AssetKind kind, const std::string& name, std::string& error);
    template <class A>
    std::shared_ptr<A> Get(const std::string& name, std::string& error) {
        return std::dynamic_pointer_cast<A>(Get(A::kKind, name, error));
    }

  private:
    std::filesystem::path root_;
    struct Entry {
        std::shared_ptr<Asset> asset;
        std::string error;
    };
    std::map<std::pair<AssetKind, std::string>, Entry> cache_;
    size_t charged_ = 0;
};

}  // namespace vel
