/*
 * Runs game code without content files or a real audio device. Scenes and templates are functions
 * looked up by name, and the fixture joins them to an engine, a preference store in its own folder
 * and a recording audio system. Loads are asked for and then carried out by stepping a frame, and
 * sounds are read back from the recording.
 */
#include "GameTestBed.h"

#include <unistd.h>

#include <algorithm>
#include <system_error>

#include "game/services/AudioMangr.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/render/Draw.h"

namespace vel::test {

// The asset carries only its name, which Instantiate uses as the key. Adding the same name again
// replaces the builder, for assets handed out earlier too.
std::shared_ptr<TemplateAsset> CodeContent::AddTemplate(const std::string& name, Builder build) {
    auto tmpl = std::make_shared<TemplateAsset>();
    tmpl->name = "templates/" + name + ".json";
    templates_[tmpl->name] = std::move(build);
    return tmpl;
}

bool CodeContent::BuildScene(const std::string& name) {
    auto it = scenes_.find(name);
    if (it == scenes_.end()) return false;
    it->second();
    return true;
}

// A template that was never added gives null.
SceneObject* CodeContent::Instantiate(const TemplateAsset& tmpl, SceneObject* parent) {
    auto it = templates_.find(tmpl.name);
    return it == templates_.end() ? nullptr : it->second(parent);
}

std::shared_ptr<Sprite> NamedSprite(const std::string& name) {
    auto s = std::make_shared<Sprite>();
    s->name = name;
    return s;
}

namespace {
// The process id keeps parallel runs apart and the counter keeps fixtures within one run apart.
// Removing the folder first clears leftovers if an id is used again.
std::filesystem::path FreshFolder() {
    static int counter = 0;
    auto p = std::filesystem::temp_directory_path() /
             ("velmora-game-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
    std::filesystem::remove_all(p);
    std::filesystem::create_directories(p);
    return p;
}

std::shared_ptr<AudioClip> Clip(const std::string& name) {
    auto c = std::make_shared<AudioClip>();
    c->name = name;
    c->duration = 0.1;
    return c;
}
}  // namespace

GameTest::GameTest() : dir(FreshFolder()), prefs(std::make_unique<Prefs>(dir)) {
    // The log and the random script are shared by the whole process, so what an earlier test left
    // is cleared first.
    Log::Clear();
    Random::ClearScript();
    prefs->Load();
    engine.AddService(prefs.get());
    engine.SetSceneSource(&content);
    audio = AudioSystem::Install(engine, /*realDevice=*/false);

    // The audio service lives in the persistent root, like the game's own.
    engine.BeginBatch();
    SceneObject* o = engine.CreateRoot("Audio");
    auto* source = o->AddComponent<AudioSource>();
    auto* a = o->AddComponent<game::AudioMangr>();
    source->clip = Clip("music");
    // One source fills all three roles, so stopping the loop also stops the music.
    a->audioSource = source;
    a->loopAudioSource = source;
    a->musicSource = source;
    a->buttonClick = Clip("button");
    a->popUp = Clip("popup");
    a->positiveSound = Clip("positive");
    a->timeCounter = Clip("tick");
    engine.EndBatch();
}

GameTest::~GameTest() {
    // The engine is given up its raw pointer to the store while the store still exists.
    engine.RemoveService(prefs.get());
    std::error_code ec;
    // The error_code form reports a failed removal without throwing a filesystem error out of the
    // destructor.
    std::filesystem::remove_all(dir, ec);
}

void GameTest::AddScene(const std::string& scene, std::function<void()> build) {
    content.AddScene(scene, std::move(build));
    auto names = engine.Build();
    // A scene added again gets a new builder but keeps its single place in the build order.
    if (std::find(names.begin(), names.end(), scene) == names.end()) names.push_back(scene);
    engine.SetBuild(names);
}

void GameTest::LoadScene(const std::string& scene) {
    // As the game loads: asked for during a frame, carried out at its end.
    Scenes::Load(scene);
    Step();
    ASSERT_EQ(engine.ActiveSceneName(), scene);
}

// Only one-shot sounds are returned, but the mark moves past every recorded event, so music events
// are skipped for good.
std::vector<std::string> GameTest::TakeSounds() {
    std::vector<std::string> out;
    const auto& events = AudioSystem::Recording();
    for (size_t i = soundsSeen_; i < events.size(); ++i) {
        if (events[i].action == AudioAction::OneShot) out.push_back(events[i].clip);
    }
    soundsSeen_ = events.size();
    return out;
}

// Sees only what has been written to the folder, not values held in memory by the first store.
std::unique_ptr<Prefs> GameTest::ReopenPrefs() const {
    auto again = std::make_unique<Prefs>(dir);
    again->Load();
    return again;
}

std::vector<std::string> CheckMessages(const Component& c) {
    struct Collect : ContentCheck {
        std::vector<std::string> messages;
        void Fail(std::string_view m) override { messages.emplace_back(m); }
    } collect;
    // typeid of the reference gives the component's actual class, so that class's checks run.
    Registry::Of(typeid(c))->Check(c, collect);
    return collect.messages;
}

}  // namespace vel::test
