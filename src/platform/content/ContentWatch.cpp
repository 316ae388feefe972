/*
 * Polls the content folder after frames and rebuilds the playing scene in place when a watched
 * file was added, removed or altered. AfterFrame compares a fresh Scan with the stamps kept in
 * seen_ and hands the differing paths to Reload. Reload first tries the new content in a
 * short-lived engine and loader, and loads it into the playing engine only when that trial reports
 * nothing. Both loaders share one asset store, so changed files are forgotten there before the
 * trial starts.
 */
#include "platform/content/ContentWatch.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "platform/content/AssetStore.h"
#include "platform/content/SceneLoader.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace vel {

namespace {

// The files a scene is made of: scene and template files, and pictures anywhere in the folder.
bool Watched(const std::string& rel, const std::filesystem::path& extension) {
    if (extension == ".svg" || extension == ".png") return true;
    return extension == ".json" && (rel.rfind("scenes/", 0) == 0 || rel.rfind("templates/", 0) == 0);
}

}  // namespace

ContentWatch::ContentWatch(Engine& engine, SceneLoader& loader, AssetStore& assets,
                           std::filesystem::path contentRoot)
    : engine_(engine), loader_(loader), assets_(assets), root_(std::move(contentRoot)) {
    // The files as they stand now are the baseline, so the first poll tells only what changed
    // since construction.
    seen_ = Scan();
}

ContentWatch::Stamps ContentWatch::Scan() const {
    Stamps found;
    std::error_code ec;
    // With an error code passed in, a folder that cannot be opened or walked further ends the loop
    // instead of throwing.
    std::filesystem::recursive_directory_iterator it(root_, ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        std::error_code fileError;
        if (!it->is_regular_file(fileError)) continue;
        const std::string rel = it->path().lexically_relative(root_).generic_string();
        if (!Watched(rel, it->path().extension())) continue;
        Stamp s;
        s.time = it->last_write_time(fileError);
        s.size = it->file_size(fileError);
        // A file that went while it was listed counts as gone.
        if (!fileError) found.emplace(rel, s);
    }
    return found;
}

// The first pass finds new and altered files, the second removed ones, so no path is listed twice.
// With a and b before, and an altered b and a new c now, the result is a, b, c.
std::vector<std::string> ContentWatch::Changed(const Stamps& before, const Stamps& now) {
    std::vector<std::string> changed;
    for (const auto& [rel, stamp] : now) {
        auto it = before.find(rel);
        if (it == before.end() || !(it->second == stamp)) changed.push_back(rel);
    }
    for (const auto& [rel, stamp] : before) {
        if (!now.contains(rel)) changed.push_back(rel);
    }
    std::sort(changed.begin(), changed.end());
    return changed;
}

void ContentWatch::AfterFrame() {
    const double now = Time::DeviceNow();
    if (now < nextPoll_) return;
    // Counted from now and not from the missed due time, so a long pause is followed by one scan,
    // not a burst of them.
    nextPoll_ = now + kPollSeconds;
    Stamps stamps = Scan();
    std::vector<std::string> changed = Changed(seen_, stamps);
    // Stored before Reload, which asks seen_ whether a changed template still exists. A change
    // that failed is therefore not tried again until another one is seen.
    seen_ = std::move(stamps);
    if (!changed.empty()) Reload(changed);
}

void ContentWatch::Reload(const std::vector<std::string>& changed) {
    const std::string scene = engine_.ActiveSceneName();
    if (scene.empty()) return;
    const auto started = std::chrono::steady_clock::now();
    std::vector<std::string> templates;
    for (const auto& rel : changed) {
        assets_.Forget(rel);
        if (rel.rfind("templates/", 0) == 0 && seen_.contains(rel)) templates.push_back(rel);
    }
    // The changed files are built first by a loader and an engine of their own, so that the checks see
    // them alone; a problem leaves the playing scene, and what its loader read, as they were.
    std::vector<ContentError> problems;
    {
        Engine trialEngine;
        trialEngine.SetBuild(engine_.Build());
        SceneLoader trial(root_, assets_);
        trialEngine.SetSceneSource(&trial);
        problems = trial.Try(trialEngine, scene, templates);
    }
    // BuildNode and FindObjectByPath work on Engine::Current(), so the playing engine must be
    // current before it loads.
    engine_.MakeCurrent();
    if (!problems.empty()) {
        problem_ = "Content not reloaded: " + problems.front().Format();
        if (problems.size() > 1) problem_ += " (and " + std::to_string(problems.size() - 1) + " more)";
        return;
    }
    loader_.Forget();
    if (!engine_.LoadSceneNow(scene)) {
        problem_ = "Content not reloaded: scenes/" + scene + ".json cannot be used";
        return;
    }
    problem_.clear();
    ++reloads_;
    char took[32];
    std::snprintf(
        took, sizeof took, "%.0f ms",
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count());
    Log::Info("watch: " + scene + " built again (" + changed.front() +
              (changed.size() > 1 ? " and " + std::to_string(changed.size() - 1) + " more" : "") +
              " changed; " + took + ")");
}

}  // namespace vel
