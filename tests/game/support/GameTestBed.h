#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/prefs/Prefs.h"

namespace vel {
class Sprite;
}

namespace vel::test {

constexpr double kFrame = 1.0 / 60.0;

// Scenes and templates built by test code instead of files: each name maps to a function that makes
// the objects (the engine holds the batch open, so fields set here are in place before any hook).
class CodeContent : public SceneSource {
  public:
    using Builder = std::function<SceneObject*(SceneObject* parent)>;
    void AddScene(std::string name, std::function<void()> build) {
        scenes_[std::move(name)] = std::move(build);
    }
    bool HasScene(const std::string& name) const { return scenes_.count(name) > 0; }
    // A template named "templates/<name>.json", as a scene file would name it.
    std::shared_ptr<TemplateAsset> AddTemplate(const std::string& name, Builder build);

    bool BuildScene(const std::string& name) override;
    SceneObject* Instantiate(const TemplateAsset& tmpl, SceneObject* parent) override;

  private:
    std::map<std::string, std::function<void()>> scenes_;
    std::map<std::string, Builder> templates_;
};

// A picture with a name and nothing to draw; tests compare pictures by identity.
std::shared_ptr<Sprite> NamedSprite(const std::string& name);

// What every game test runs on: an engine with code-built content, a preference store in a fresh
// folder, and the audio service recording the sounds the game asks for.
class GameTest : public ::testing::Test {
  protected:
    GameTest();
    ~GameTest() override;

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine.Step(kFrame);
    }
    // Adds a scene to the build, made by `build` whenever it is loaded.
    void AddScene(const std::string& scene, std::function<void()> build);
    // Loads a scene of the build at the end of one frame, as the game's own loads happen.
    void LoadScene(const std::string& scene);

    // The effect sounds played since the last call, by clip name ("button", "popup", "positive",
    // "tick").
    std::vector<std::string> TakeSounds();

    // A second store over the same folder, as the next run of the app would read it.
    std::unique_ptr<Prefs> ReopenPrefs() const;

    std::filesystem::path dir;
    std::unique_ptr<Prefs> prefs;
    CodeContent content;
    Engine engine;
    std::unique_ptr<AudioSystem> audio;

  private:
    size_t soundsSeen_ = 0;
};

// A new object under `parent` with a component of type C.
template <class C>
C* Add(Engine& engine, const std::string& name, SceneObject* parent) {
    return engine.CreateObject(name, parent)->AddComponent<C>();
}
// A new object under `parent`, shown or hidden.
inline SceneObject* Make(Engine& engine, const std::string& name, SceneObject* parent, bool active = true) {
    SceneObject* o = engine.CreateObject(name, parent);
    o->SetActive(active);
    return o;
}

// Collects what a component's content checks report.
std::vector<std::string> CheckMessages(const Component& c);

}  // namespace vel::test
