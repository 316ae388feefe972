#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/EngineService.h"
#include "platform/core/Routine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"

namespace vel {

// Builds scenes and templates from content; implemented by the scene-file loader.
class SceneSource {
  public:
    virtual ~SceneSource() = default;
    // Creates the scene's roots with Engine::CreateRoot; reports errors to the log and returns false.
    virtual bool BuildScene(const std::string& name) = 0;
    // False when the scene's file cannot be used at all; asked before the current scene is unloaded,
    // so a broken scene file leaves the game where it was.
    virtual bool CanBuild(const std::string&) { return true; }
    virtual SceneObject* Instantiate(const TemplateAsset& tmpl, SceneObject* parent) = 0;
};

// The running game world: one scene at a time plus the objects that survive scene changes.
//
// Frame order (Step):
//  1. platform events: pause/resume hooks, service callbacks, pointer and text input
//  2. OnStart for components that have not started
//  3. input dispatch to UI controls and colliders
//  4. OnUpdate, then routines and delayed calls that are due
//  5. OnLateUpdate, then OnStart for components enabled since step 2 (in the order they were
//     enabled, until none is pending), so that nothing is drawn before its own start has run
//  6. drawing (world sprites, UI, overlay pass)
//  7. end of frame: end-of-frame waits, captures, destroyed objects removed, a requested scene load,
//     then the services' AfterFrame (changed preferences written to disk)
// While the game is held (Hold), steps 2, 4 and 5 and the end-of-frame waits are left out.
class Engine {
  public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine in use on this thread: the one stepping a frame, else the last one made current
    // (a new engine makes itself current; when the current one goes, the newest other takes over).
    // Static faces of the engine (Time, Input, Scenes, PlayerPrefs, Camera::Main...) act on it.
    static Engine& Current();
    static bool HasCurrent();
    void MakeCurrent();
    // Makes an engine current for a scope (a test driving two engines), then puts the previous back.
    class Scope {
      public:
        explicit Scope(Engine& engine);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

      private:
        Engine* previous_;
    };

    World& world() { return world_; }

    void Step(double realSeconds);

    // Services are called in the order they were added; the engine does not own them.
    void AddService(EngineService* service);
    void RemoveService(EngineService* service);
    // The first service of the type, or null.
    template <class T>
    T* FindService() const {
        for (EngineService* s : services_)
            if (auto* found = dynamic_cast<T*>(s)) return found;
        return nullptr;
    }
    void SetSceneSource(SceneSource* source) { source_ = source; }

    // Scenes.
    void SetBuild(std::vector<std::string> scenes) { build_ = std::move(scenes); }
    const std::vector<std::string>& Build() const { return build_; }
    // Loads at once (before the first frame, and tests). Game code asks for a load with Scenes::Load,
    // which happens at the end of the frame.
    bool LoadSceneNow(std::string_view name);
    const std::string& ActiveSceneName() const { return activeScene_; }
    int ActiveSceneIndex() const;
    bool SceneLoadPending() const { return pendingLoad_ >= 0; }
    // The last scene whose file could not be used when asked for (empty when none); TakeFailedLoad
    // returns it and clears it.
    std::string TakeFailedLoad() { return std::exchange(failedLoad_, std::string()); }

    // Objects.
    SceneObject* CreateRoot(std::string name);
    SceneObject* CreateObject(std::string name, SceneObject* parent);
    SceneObject* Find(std::string_view path) const;
    const std::vector<std::unique_ptr<SceneObject>>& SceneRoots() const { return roots_; }
    const std::vector<std::unique_ptr<SceneObject>>& PersistentRoots() const { return persistent_; }
    // Moves the object's root to the objects that survive scene changes.
    void KeepAcrossScenes(SceneObject* object);
    // Makes a copy of the template under `parent` (a root when null), its hooks run once it is whole.
    SceneObject* Instantiate(const TemplateAsset& tmpl, SceneObject* parent = nullptr);
    // At the end of the frame.
    void Destroy(SceneObject* object);
    // At once: hooks run and handles read null now; the memory goes at the end of the frame.
    void DestroyImmediate(SceneObject* object);

    // While a batch is open, new components wait for EndBatch to get their hooks, so that a loader
    // can set every field and reference first.
    void BeginBatch();
    void EndBatch();
    // Closes the batch without any hooks (the content check builds scenes it never runs).
    void DiscardBatch();
    // Destroys every object of the scene at once (survivors stay).
    void ClearScene();

    void QueuePause(bool paused);
    // Holds the game still, as a phone does under a full-screen ad: while held, frames run only the
    // services (platform events, input, drawing, end of frame) and the game's clocks stand still. Let
    // go, the game goes on from the frame it left; a hold taken or let go in the services' platform
    // events counts from that very frame.
    void Hold(bool held) { held_ = held; }
    bool Held() const { return held_; }
    void Quit() { quitRequested_ = true; }
    bool QuitRequested() const { return quitRequested_; }

    size_t RoutineCount() const;
    size_t ComponentCount() const;

  private:
    friend class Component;
    friend class SceneObject;
    friend class Scenes;
    friend class Renderer;

    // Requests a load at the end of this frame; an unknown name or position is logged and ignored.
    void LoadScene(std::string_view name);
    void LoadScene(int buildIndex);
    // The overlay pass, run by the renderer in step 6.
    void RunOverlay();

    void ComponentAdded(Component* c);
    void ActiveChanged(SceneObject* object);
    void EnabledChanged(Component* c);
    RoutineId StartRoutine(Component* owner, Routine routine);
    void StopRoutine(Component* owner, RoutineId id);
    void StopAllRoutines(Component* owner);
    void Invoke(Component* target, std::string_view op, double delay, double rate, bool repeating);
    void CancelInvoke(const Component* target, std::string_view op);
    bool IsInvoking(const Component* target, std::string_view op) const;

    struct Invocation {
        Ref<Component> target;
        const OpInfo* op = nullptr;
        double due = 0;
        double rate = 0;
        bool repeating = false;
        bool cancelled = false;
        uint64_t frame = 0;
    };

    void Wake(Component* c);
    void EnableHooks(Component* c);
    void DisableHooks(Component* c);
    void ApplyActivation(SceneObject* object);
    void TearDown(SceneObject* object);
    void RunStarts();
    void RunRoutines();
    void RunEndOfFrameRoutines();
    void Resume(RoutineTask& task);
    void RunInvocations();
    void CollectGarbage();
    void UnloadScene();
    bool DoLoad(int index);
    std::vector<std::unique_ptr<SceneObject>>* OwnerList(SceneObject* object);

    // First, so that it outlives everything else the engine holds.
    World world_;
    std::vector<EngineService*> services_;
    SceneSource* source_ = nullptr;
    std::vector<std::string> build_;
    std::string activeScene_;
    std::string failedLoad_;
    int activeIndex_ = -1;
    int pendingLoad_ = -1;

    std::vector<std::unique_ptr<SceneObject>> roots_;
    std::vector<std::unique_ptr<SceneObject>> persistent_;
    std::vector<std::unique_ptr<SceneObject>> graveyard_;
    std::vector<SceneObject*> destroyQueue_;
    std::vector<Component*> updateList_;
    bool updateListHoles_ = false;
    std::vector<Component*> startQueue_;
    std::vector<Component*> batch_;
    int batchDepth_ = 0;

    std::vector<std::unique_ptr<RoutineTask>> routines_;
    std::vector<RoutineTask*> endOfFrameScratch_;
    bool routinesFinished_ = false;
    uint64_t nextRoutineId_ = 1;
    std::vector<Invocation> invocations_;
    bool invocationsFinished_ = false;

    std::vector<bool> pauseEvents_;
    bool held_ = false;
    bool quitRequested_ = false;
};

// Scenes of the current engine's build, as the game asks for them.
class Scenes {
  public:
    static void Load(std::string_view name) { Engine::Current().LoadScene(name); }
    static void Load(int buildIndex) { Engine::Current().LoadScene(buildIndex); }
    static const std::string& ActiveName() { return Engine::Current().ActiveSceneName(); }
    static int ActiveIndex() { return Engine::Current().ActiveSceneIndex(); }
};

}  // namespace vel
