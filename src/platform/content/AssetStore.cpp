/*
 * Looks assets up by kind and name in a per-store cache. On a miss it checks the name, then runs
 * the built-in text reader or the loader registered for that kind in a table shared by all stores.
 * The outcome is cached whether it worked or not, and an asset still to be prepared also joins a
 * list of weak pointers. PrepareInBackground() hands that list to a small thread pool made on
 * first need. The pool's mutex guards only its own queue and flags; the cache, the list and the
 * budget count have no lock, so calls on one store must not overlap.
 */
#include "platform/content/AssetStore.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <system_error>
#include <thread>

#include "platform/core/PerEngine.h"
#include "platform/core/Threads.h"
#include "platform/io/FileBytes.h"

namespace vel {
namespace {
// A static inside the function is built on first use, so a loader can be registered during static
// initialization in any order.
std::map<AssetKind, AssetStore::Loader>& Loaders() {
    static std::map<AssetKind, AssetStore::Loader> loaders;
    return loaders;
}
constexpr size_t kMaxTextBytes = 4u << 20;

std::shared_ptr<Asset> LoadText(const std::filesystem::path& file, const std::string& name,
                                std::string& error) {
    auto asset = std::make_shared<TextAsset>();
    std::string why;
    if (!FileBytes::ReadText(file, asset->text, why, kMaxTextBytes)) {
        const std::string full = file.string() + ": ";
        // Drops a leading path so that the message names the file once: "/c/a.txt: too big"
        // becomes "a.txt: cannot read the file (too big)".
        if (why.rfind(full, 0) == 0) why = why.substr(full.size());
        error = name + ": cannot read the file (" + why + ")";
        return nullptr;
    }
    return asset;
}
}  // namespace

// A second loader for the same kind replaces the first. Get() reads Text itself and doesn't
// consult this table for it.
void AssetStore::RegisterLoader(AssetKind kind, Loader loader) {
    Loaders()[kind] = std::move(loader);
}

// A few threads making assets from a queue; they stop with the store, finishing the one in hand.
class AssetStore::Workers {
  public:
    Workers() {
        const unsigned cores = WorkerThreads();
        // One core is left for the caller, within 1 to 4 threads: 1 gives 1, 3 gives 2, 8 gives 4.
        // The count must not be 0 here, as the unsigned subtraction would wrap;
        // PrepareInBackground() returns before that.
        const unsigned n = std::clamp(cores - 1, 1u, 4u);
        for (unsigned i = 0; i < n; ++i) threads_.emplace_back([this] { Run(); });
    }
    ~Workers() {
        {
            std::lock_guard lock(mutex_);
            // Set under the lock, so a worker about to sleep cannot miss both the flag and the
            // wake-up.
            stopping_ = true;
        }
        wake_.notify_all();
        for (auto& t : threads_) t.join();
    }
    void Add(std::vector<std::weak_ptr<Asset>>& assets) {
        {
            std::lock_guard lock(mutex_);
            for (auto& a : assets) queue_.push_back(std::move(a));
        }
        assets.clear();
        wake_.notify_all();
    }
    bool Idle() {
        std::lock_guard lock(mutex_);
        // An empty queue is not enough: the last asset may still be in a worker's hands.
        return queue_.empty() && busy_ == 0;
    }

  private:
    void Run() {
        std::unique_lock lock(mutex_);
        for (;;) {
            wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            if (stopping_) return;
            std::shared_ptr<Asset> asset = queue_.front().lock();
            queue_.pop_front();
            if (!asset) continue;  // let go of before its turn
            ++busy_;
            // Prepare() runs unlocked, so other workers can take assets and Add() doesn't wait for
            // it.
            lock.unlock();
            asset->Prepare();
            // Drops the worker's share before locking again, since it may be the last one and
            // destroy the asset here.
            asset.reset();
            lock.lock();
            --busy_;
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::weak_ptr<Asset>> queue_;
    int busy_ = 0;
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

AssetStore::AssetStore(std::filesystem::path contentRoot)
    : root_(std::move(contentRoot)), inUse_(PerEngine<AssetStore>::Enter(this)) {}

AssetStore::~AssetStore() {
    // Joins the threads while the cache still exists; as the first member declared, the pool would
    // otherwise go last.
    workers_.reset();
    PerEngine<AssetStore>::Leave(inUse_);
}

void AssetStore::PrepareInBackground() {
    if (unprepared_.empty()) return;
    if (WorkerThreads() == 0) {
        // No threads here: each picture makes itself when it is first drawn.
        unprepared_.clear();
        return;
    }
    if (!workers_) workers_ = std::make_unique<Workers>();
    workers_->Add(unprepared_);
}

bool AssetStore::AllPrepared() {
    for (const auto& [key, entry] : cache_) {
        if (entry.asset && !entry.asset->Prepared()) return false;
    }
    return true;
}

size_t AssetStore::ReleaseUnusedPictures() {
    size_t released = 0;
    for (auto it = cache_.begin(); it != cache_.end();) {
        // A count of 1 is the cache's own share. Waiting lists hold weak pointers and don't count,
        // but a worker preparing the picture does, so it stays.
        const Entry& e = it->second;
        // Failed loads stay, so that a broken file is reported once.
        if (it->first.first == AssetKind::Picture && e.asset && e.error.empty() && e.asset.use_count() == 1) {
            charged_ -= std::min(charged_, e.charged);
            it = cache_.erase(it);
            ++released;
        } else {
            ++it;
        }
    }
    return released;
}

void AssetStore::Forget(const std::string& name) {
    // The key starts with the kind, so one name can sit in several places and the whole map is
    // walked.
    for (auto it = cache_.begin(); it != cache_.end();) {
        if (it->first.second == name) {
            charged_ -= std::min(charged_, it->second.charged);
            it = cache_.erase(it);
        } else {
            ++it;
        }
    }
}

AssetStore* AssetStore::Current() {
    return PerEngine<AssetStore>::Current();
}

bool AssetStore::InsideContent(const std::string& name) {
    std::filesystem::path rel(name);
    bool inside =
        !name.empty() && rel.is_relative() && !rel.has_root_name() && name.find('\0') == std::string::npos;
    // Only a whole ".." part is refused: "a/../b" fails, "a..b.png" passes.
    for (const auto& part : rel) inside = inside && part != "..";
    return inside;
}

bool AssetStore::Charge(size_t bytes, std::string& error) {
    // Comparing with what is left avoids overflow in a sum. With 700 MiB taken, 68 remain, so 100
    // more are refused and the count stays at 700.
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
        // A cached asset can come with an error too, such as a placeholder for a missing picture.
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
            const size_t before = charged_;
            entry.asset = loader->second(file, name, entry.error);
            // What the loader took through Charge() is the difference, kept so that dropping the
            // entry gives back the same amount.
            entry.charged = charged_ - before;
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
        if (entry.asset && !entry.asset->Prepared()) unprepared_.push_back(entry.asset);
    }
    error = entry.error;
    // Copied before the entry is moved into the cache, which would leave its pointer empty.
    auto asset = entry.asset;
    cache_.emplace(std::move(key), std::move(entry));
    return asset;
}

}  // namespace vel
