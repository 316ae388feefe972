#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/core/EngineService.h"

namespace vel {

class AssetStore;
class Engine;
class SceneLoader;

// For a person editing content while the game runs (the window's --watch): when a scene, template or
// picture file of the content folder changes, the scene on screen is built again from the files, in
// place. A change that brings a problem (a syntax error, an unknown field, a missing picture) leaves
// the scene as it was and is told in Problem(), with the place of the first problem, until a later
// change mends it.
//
// The files' times and sizes are looked at after a frame, at most every kPollSeconds of the device's
// clock, so a game that stands still (out of sight, or no frame drawn) reads nothing.
class ContentWatch : public EngineService {
  public:
    static constexpr double kPollSeconds = 0.25;

    ContentWatch(Engine& engine, SceneLoader& loader, AssetStore& assets, std::filesystem::path contentRoot);

    void AfterFrame() override;

    // What kept the last change from the screen, one line for the player's notice; empty once a
    // change loaded.
    const std::string& Problem() const { return problem_; }
    // How many times the scene was built again from changed files.
    int Reloads() const { return reloads_; }

  private:
    struct Stamp {
        std::filesystem::file_time_type time;
        std::uintmax_t size = 0;
        bool operator==(const Stamp&) const = default;
    };
    using Stamps = std::map<std::string, Stamp>;  // by path under the content folder
    Stamps Scan() const;
    static std::vector<std::string> Changed(const Stamps& before, const Stamps& now);
    void Reload(const std::vector<std::string>& changed);

    Engine& engine_;
    SceneLoader& loader_;
    AssetStore& assets_;
    std::filesystem::path root_;
    Stamps seen_;
    double nextPoll_ = 0;
    std::string problem_;
    int reloads_ = 0;
};

}  // namespace vel
