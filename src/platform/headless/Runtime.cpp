/*
 * Assembles a run of the game and takes it apart again. Start applies the options to the engine's
 * world, reads the build and the ad profile, locks the data folder, loads the store and installs
 * the services. LoadFirstScene comes only after a successful Start, because it uses the build list
 * and the store without testing for them. Failures come back as false with a message in `error`,
 * and FinalSave writes what is still unsaved at the end.
 */
#include "platform/headless/Runtime.h"

#include <cstdlib>

#include "platform/core/Log.h"
#include "platform/core/Random.h"

namespace vel {

// assets_ and loader_ read options_.contentDir, not the moved-from parameter, so options_ must
// stay declared ahead of both in the class.
Runtime::Runtime(RuntimeOptions options)
    : options_(std::move(options)), assets_(options_.contentDir), loader_(options_.contentDir, assets_) {
    if (options_.dataDir.empty()) options_.dataDir = DefaultDataDir();
    engine_.SetSceneSource(&loader_);
}

Runtime::~Runtime() {
    // What the run holds goes with its own engine current (another may be running beside it).
    Engine::Scope use(engine_);
    // The engine was given plain pointers, so each service is taken out before its object is
    // freed. Either may be null when Start failed early.
    if (prefs_) engine_.RemoveService(prefs_.get());
    if (http_) engine_.RemoveService(http_.get());
    http_.reset();
    prefs_.reset();
}

// XDG_DATA_HOME=/data gives /data/velmora. A variable set to nothing counts as unset, and with
// neither variable the folder lies under the current directory.
std::filesystem::path Runtime::DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / "velmora";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "velmora";
    return std::filesystem::current_path() / "velmora-data";
}

bool Runtime::Start(std::string& error) {
    Engine::Scope use(engine_);
    if (options_.seed) Random::Seed(*options_.seed);
    Device::SetPlatform(engine_.world(), options_.platform);
    Device::SetPrefersReducedMotion(engine_.world(), options_.reducedMotion);
    ads::Privacy::Set(engine_.world(), options_.region, options_.audience);
    std::vector<std::string> build;
    if (!loader_.LoadBuild(build)) {
        error = loader_.Errors().empty() ? "cannot read the build" : loader_.Errors()[0].Format();
        return false;
    }
    engine_.SetBuild(build);
    std::filesystem::path profile;
    std::string shown;
    if (!ads::AdProfile::Resolve(options_.contentDir, options_.ads, profile, shown, error)) return false;
    std::error_code missing;
    // Only a run that named no profile may go without one; a named profile goes to Load even when
    // its file is absent.
    if (options_.ads.empty() && !std::filesystem::exists(profile, missing)) {
        // A content folder without profiles: networks that initialize with no adapter and fill nothing.
        adProfile_ = ads::AdProfile{};
        adProfile_.file = "(no ad profile)";
    } else if (!ads::AdProfile::Load(profile, shown, adProfile_, error)) {
        return false;
    }
    std::error_code ec;
    // create_directories also returns false for a folder that already exists, so the error code
    // decides, not the result.
    std::filesystem::create_directories(options_.dataDir, ec);
    if (ec) {
        error = "cannot create the data folder " + options_.dataDir.string() + ": " + ec.message();
        return false;
    }
    // Before anything reads or tidies the folder: a second game on it is refused untouched.
    if (!folderLock_.Acquire(options_.dataDir, error)) return false;
    prefs_ = std::make_unique<Prefs>(options_.dataDir);
    if (prefs_->Load() == PrefsSource::Unreadable) {
        error = "Your saved progress can't be read: " + prefs_->LoadError() +
                ". The game stops so that nothing is lost; make the file readable (or move it away) and "
                "start again.";
        // With no store left, FinalSave has nothing to flush over the unreadable file.
        prefs_.reset();
        return false;
    }
    engine_.AddService(prefs_.get());
    // Headless runs wait for their transfers each frame, so scripts see the same frames on any network.
    http_ = std::make_unique<HttpClient>(HttpSettings{.settle = options_.headless}, options_.contentDir);
    if (!options_.promoServer.empty()) http_->ServeFrom("content:promo/", options_.promoServer);
    engine_.AddService(http_.get());
    return true;
}

bool Runtime::FinalSave(std::string& error) {
    Engine::Scope use(engine_);
    // Flush runs only when a store exists and has unsaved changes; with nothing to save, the
    // answer is success.
    if (!prefs_ || !prefs_->Dirty() || prefs_->Flush()) return true;
    error = "Your progress can't be saved: " + prefs_->SaveProblem() + " (the last changes are lost)";
    return false;
}

std::string Runtime::SaveNotice() const {
    if (!prefs_ || prefs_->SaveProblem().empty()) return {};
    return "Your progress can't be saved: " + prefs_->SaveProblem();
}

bool Runtime::LoadFirstScene(std::string& error) {
    Engine::Scope use(engine_);
    const auto& build = engine_.Build();
    std::string name = options_.firstScene.empty() ? build.front() : options_.firstScene;
    if (std::find(build.begin(), build.end(), name) == build.end()) {
        error = "the build has no scene \"" + name + "\"";
        return false;
    }
    if (!engine_.LoadSceneNow(name)) {
        error =
            loader_.Errors().empty() ? "scene \"" + name + "\" failed to load" : loader_.Errors()[0].Format();
        return false;
    }
    // What the new scene's components wrote while being created reaches the disk now.
    if (prefs_->Dirty()) prefs_->Flush();
    return true;
}

}  // namespace vel
