#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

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
    ~AssetStore();
    AssetStore(const AssetStore&) = delete;
    AssetStore& operator=(const AssetStore&) = delete;
    // The store of the engine in use (the one made while it was current); one made while no engine
    // runs (the content check, the picture bake) serves engines that have none of their own.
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

    // Assets loaded but not made yet (pictures drawn when first needed) are made on worker threads,
    // in the order they were loaded, from the first call on; a picture needed before its turn is made
    // on the spot by whoever needs it. Called by the window after each frame, so that the scene's
    // first frame comes first and the lists' pictures are ready before a player can open them.
    void PrepareInBackground();
    // Whether every asset loaded so far is made (benchmarks wait for it).
    bool AllPrepared();
    // Lets go of the pictures nothing outside the store holds any more (the scene before the one just
    // built), giving their share of the budget back; one asked for again is loaded again. Returns how
    // many were let go of.
    size_t ReleaseUnusedPictures();
    // Forgets the file `name` (loaded or failed, of any kind), so that it is read again when next asked
    // for; whoever holds it keeps the copy it has.
    void Forget(const std::string& name);

  private:
    class Workers;
    std::unique_ptr<Workers> workers_;
    std::vector<std::weak_ptr<Asset>> unprepared_;  // loaded, not yet handed to the workers
    std::filesystem::path root_;
    uint64_t inUse_;  // its number among the stores in use
    struct Entry {
        std::shared_ptr<Asset> asset;
        std::string error;
        size_t charged = 0;  // what its load took from the budget
    };
    std::map<std::pair<AssetKind, std::string>, Entry> cache_;
    size_t charged_ = 0;
};

}  // namespace vel
