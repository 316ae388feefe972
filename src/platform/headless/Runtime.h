#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/ads/AdProfile.h"
#include "platform/ads/Privacy.h"
#include "platform/content/AssetStore.h"
#include "platform/content/SceneLoader.h"
#include "platform/core/Engine.h"
#include "platform/device/Device.h"
#include "platform/io/DataFolderLock.h"
#include "platform/net/HttpClient.h"
#include "platform/prefs/Prefs.h"

namespace vel {

struct RuntimeOptions {
    std::filesystem::path contentDir;
    std::filesystem::path dataDir;  // empty: the per-user data folder
    bool headless = true;
    std::optional<uint64_t> seed;
    double dt = 1.0 / 60.0;
    std::string firstScene;  // empty: the first scene of the build
    std::string ads;         // the ad profile: a name under content/ads/ or a file; empty: "default"
    RunningPlatform platform = RunningPlatform::Other;  // the device the run plays as
    bool reducedMotion = false;                         // the device's settings ask for less motion
    // Where the player is, for the consent service (--region; the app reads the system's locale), and
    // who the app is for (--audience; the build's setting unless a run tries another).
    ads::Region region = ads::Region::Other;
    ads::Audience audience = ads::Privacy::BuildAudience();
    // The cross-promotion feed's server (--promo): the sample feed's addresses (content:promo/...) are
    // fetched from it instead. Empty: the sample feed of the content folder.
    std::string promoServer;
    // In a window, build the scene again whenever a scene, template or picture file changes (--watch).
    bool watch = false;
};

// Everything a run of the game needs, assembled in one place for the window, the headless runner,
// tests and benchmarks: the engine, content, the preference store and the device services.
class Runtime {
  public:
    explicit Runtime(RuntimeOptions options);
    ~Runtime();

    // Reads the build and the store and installs the services; false with a one-line error.
    bool Start(std::string& error);
    // Loads the first scene (or the one named in the options) at once.
    bool LoadFirstScene(std::string& error);
    // Saves what the store holds before the run ends; false with the message for the player when it
    // cannot be written.
    bool FinalSave(std::string& error);
    // While saves keep failing, the line shown to the player; empty while saving works.
    std::string SaveNotice() const;
    // One frame of the fixed time step.
    void Step() { engine_.Step(options_.dt); }

    Engine& engine() { return engine_; }
    Prefs& prefs() { return *prefs_; }
    SceneLoader& loader() { return loader_; }
    AssetStore& assets() { return assets_; }
    const RuntimeOptions& options() const { return options_; }
    // How the simulated ad networks behave in this run (read by Start).
    const ads::AdProfile& adProfile() const { return adProfile_; }

    static std::filesystem::path DefaultDataDir();

  private:
    RuntimeOptions options_;
    DataFolderLock folderLock_;  // held from Start to the end of the run, after the last save
    Engine engine_;
    AssetStore assets_;
    SceneLoader loader_;
    std::unique_ptr<Prefs> prefs_;
    ads::AdProfile adProfile_;
    std::unique_ptr<HttpClient> http_;
};

}  // namespace vel
