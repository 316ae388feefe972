/*
 * Drives one running game: Step carries a frame through platform events, starts, input, updates,
 * routines, delayed calls, drawing and cleanup. Components enter through ComponentAdded, are
 * created by Wake, switched by EnableHooks and DisableHooks, and leave through TearDown.
 * Destruction has two stages: TearDown runs the hooks and detaches the object, and CollectGarbage
 * frees the memory later, so raw pointers in the queues and lists stay readable in between. Hooks
 * can re-enter almost any method here, which is why loops go by index, flags are set before the
 * hook they cover, and lists are swapped out before use.
 */
#include "platform/core/Engine.h"

#include <algorithm>
#include <cstdlib>

#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace vel {
namespace {
// Per thread, so engines on different threads do not see each other. MakeCurrent sets it together
// with the current World, and the two must stay in step.
thread_local Engine* gCurrent = nullptr;
// Engines alive on this thread, oldest first.
thread_local std::vector<Engine*> gLive;
// Scaled time is summed from frame steps, so 180 steps of 1/60 may land a hair short of 3.0.
constexpr double kTimeSlack = 1e-6;
}  // namespace

// A new engine becomes current at once and stays so until another is made current. The reserved
// sizes are starting capacities, not limits.
Engine::Engine() {
    gLive.push_back(this);
    MakeCurrent();
    updateList_.reserve(1024);
    routines_.reserve(256);
    invocations_.reserve(64);
}

Engine::~Engine() {
    // Hooks that run on the way out see this engine's world.
    MakeCurrent();
    // Roots go first, then persistent objects, newest first. The list is read afresh on each turn,
    // because an OnDestroy hook may add or remove roots.
    for (auto* list : {&roots_, &persistent_}) {
        while (!list->empty()) TearDown(list->back().get());
    }
    // A coroutine handle does not own its frame, so each frame is destroyed explicitly. This comes
    // before the graveyard is cleared, so that locals in a frame are destructed while the
    // torn-down components still exist.
    for (auto& t : routines_) {
        if (t->root) t->root.destroy();
    }
    routines_.clear();
    graveyard_.clear();
    std::erase(gLive, this);
    if (gLive.empty()) {
        gCurrent = nullptr;
        World::SetCurrent(nullptr);
    } else {
        // The newest engine left takes over, whichever one was current before.
        gLive.back()->MakeCurrent();
    }
}

void Engine::MakeCurrent() {
    gCurrent = this;
    World::SetCurrent(&world_);
}

Engine::Scope::Scope(Engine& engine) : previous_(gCurrent) {
    engine.MakeCurrent();
}

Engine::Scope::~Scope() {
    // The previous engine may have been destroyed inside the scope, so its pointer is looked up
    // among the live ones before it is used. With no previous engine, the one entered stays
    // current.
    if (previous_ && std::find(gLive.begin(), gLive.end(), previous_) != gLive.end())
        previous_->MakeCurrent();
}

// Aborts when there is no engine, so code that may run without one has to ask HasCurrent first.
Engine& Engine::Current() {
    if (!gCurrent) {
        Log::Error("no engine is running");
        std::abort();
    }
    return *gCurrent;
}

bool Engine::HasCurrent() {
    return gCurrent != nullptr;
}

// The pointer is kept without ownership. The order of adding is the order in which Step calls the
// services in each phase.
void Engine::AddService(EngineService* service) {
    services_.push_back(service);
}
void Engine::RemoveService(EngineService* service) {
    std::erase(services_, service);
}

// ---- frame -------------------------------------------------------------------------------------------

void Engine::Step(double realSeconds) {
    // The whole frame runs with this engine current; the one that was current before comes back on
    // return.
    Scope use(*this);
    Time::Advance(world_.clock, realSeconds, held_);

    // 1. platform events
    for (size_t i = 0; i < services_.size(); ++i) services_[i]->PlatformEvents();
    if (!pauseEvents_.empty()) {
        // Taken out of the member first, so a pause queued by an OnAppPause hook waits for the
        // next frame instead of changing the list being walked.
        std::vector<bool> events;
        events.swap(pauseEvents_);
        for (bool paused : events) {
            for (size_t i = 0; i < updateList_.size(); ++i) {
                if (Component* c = updateList_[i]; c && c->live_) c->OnAppPause(paused);
            }
        }
    }
    // A held game (a full-screen ad over it) stands still from here on: the services still take their
    // turns, so the ad's own screen is driven, takes its input and is drawn, but no start, update,
    // routine or delayed call of the game runs until it is let go.
    const bool held = held_;

    // 2. start
    if (!held) RunStarts();

    // 3. input
    for (size_t i = 0; i < services_.size(); ++i) services_[i]->Input();

    // Tests the copy of held_ made after the platform events, so all later phases of the frame
    // agree. A hold set during input or an update takes effect in the next frame.
    if (!held) {
        // 4. update, routines, delayed calls
        for (size_t i = 0; i < updateList_.size(); ++i) {
            // Hooks may append to the list or leave null slots in it, hence the index and the null
            // test. A component woken during this loop is reached but skipped, because its
            // started_ is still false.
            if (Component* c = updateList_[i]; c && c->started_ && c->live_) c->OnUpdate();
        }
        RunRoutines();
        RunInvocations();

        // 5. late update
        for (size_t i = 0; i < updateList_.size(); ++i) {
            if (Component* c = updateList_[i]; c && c->started_ && c->live_) c->OnLateUpdate();
        }

        // Components enabled during input, update or late update start now, so that nothing is drawn in
        // a state its own start would change.
        RunStarts();
    }

    // 6. drawing
    for (size_t i = 0; i < services_.size(); ++i) services_[i]->Draw();

    // 7. end of frame
    if (!held) RunEndOfFrameRoutines();
    for (size_t i = 0; i < services_.size(); ++i) services_[i]->EndOfFrame();
    // Carries out the frame's Destroy calls after drawing, so an object destroyed in an update is
    // still there to be drawn in that frame.
    CollectGarbage();
    if (pendingLoad_ >= 0) {
        int index = pendingLoad_;
        // Cleared before the load, so a LoadScene call made by a hook of the new scene is kept for
        // the next frame and not wiped.
        pendingLoad_ = -1;
        DoLoad(index);
    }
    for (size_t i = 0; i < services_.size(); ++i) services_[i]->AfterFrame();
}

void Engine::RunStarts() {
    // In the order the components were enabled; those enabled during a start get theirs in the same
    // pass, until none is pending.
    for (size_t i = 0; i < startQueue_.size(); ++i) {
        Component* c = startQueue_[i];
        if (!c) continue;  // torn down while waiting
        // Cleared even when the start is skipped: a component disabled while waiting drops out
        // here, and EnableHooks can queue it again the next time it is enabled.
        c->startQueued_ = false;
        if (c->destroyed_ || c->started_ || !c->live_) continue;
        // Set before the hook, so a component that disables and enables itself inside OnStart is
        // not queued for a second start.
        c->started_ = true;
        c->OnStart();
    }
    startQueue_.clear();
}

void Engine::RunOverlay() {
    for (size_t i = 0; i < updateList_.size(); ++i) {
        if (Component* c = updateList_[i]; c && c->live_) c->OnOverlay();
    }
}

// Delivered by the next Step in the order queued. A pause followed by a resume before that frame
// reaches components as both calls, not as neither.
void Engine::QueuePause(bool paused) {
    pauseEvents_.push_back(paused);
}

// ---- component lifecycle ----------------------------------------------------------------------------

void Engine::ComponentAdded(Component* c) {
    // While a batch is open, OnCreate is held back until the objects being built are complete;
    // otherwise it runs inside this call.
    if (batchDepth_ > 0)
        batch_.push_back(c);
    else
        Wake(c);
}

void Engine::BeginBatch() {
    ++batchDepth_;
}

void Engine::EndBatch() {
    // Batches nest and the outermost end does the waking. An Instantiate inside a scene build
    // takes the depth from 1 to 2 and back to 1, which returns here; the scene's own EndBatch
    // reaches 0 and goes on. A call with no batch open does nothing.
    if (batchDepth_ == 0 || --batchDepth_ > 0) return;
    std::vector<Component*> batch;
    // Wake runs hooks that may instantiate templates and so open a batch of their own; the swap
    // gives them an empty list while this one is walked.
    batch.swap(batch_);
    for (Component* c : batch) {
        // An earlier OnCreate in the batch may have torn this component down; its memory waits in
        // the graveyard, so the flag can still be read.
        if (!c->destroyed_) Wake(c);
    }
    // The list goes back for the next batch, so that a template made every frame allocates no list.
    batch.clear();
    if (batch_.empty()) batch_.swap(batch);
}

// Forgets the waiting components without waking them and closes all nesting levels at once.
// EndBatch calls still to come then find depth 0 and return.
void Engine::DiscardBatch() {
    batch_.clear();
    batchDepth_ = 0;
}

void Engine::ClearScene() {
    UnloadScene();
}

void Engine::Wake(Component* c) {
    // A component on an inactive object is left uncreated; ApplyActivation wakes it when the
    // object is first shown.
    if (c->created_ || c->destroyed_ || !c->object_->activeInHierarchy()) return;
    // Set before OnCreate, so that hiding and showing the object inside the hook cannot create the
    // component twice.
    c->created_ = true;
    c->type_ = Registry::Of(typeid(*c));
    // The slot is remembered so that TearDown can empty it without a search.
    c->updateIndex_ = updateList_.size();
    updateList_.push_back(c);
    c->OnCreate();
    // OnCreate may have destroyed or disabled the component, hidden its object, or already had it
    // enabled through EnabledChanged, so everything is tested again.
    if (!c->destroyed_ && c->enabled_ && c->object_->activeInHierarchy() && !c->live_) EnableHooks(c);
}

void Engine::EnableHooks(Component* c) {
    c->live_ = true;
    c->OnEnable();
    // OnEnable may have disabled the component again, and then no start is queued. A component
    // that has started once is not started again on later enabling.
    if (!c->started_ && !c->startQueued_ && c->live_) {
        c->startQueued_ = true;
        startQueue_.push_back(c);
    }
}

void Engine::DisableHooks(Component* c) {
    if (!c->live_) return;
    // Cleared before the hook, so a nested call returns at the test above and OnDisable runs once
    // for each OnEnable.
    c->live_ = false;
    c->OnDisable();
}

void Engine::EnabledChanged(Component* c) {
    // Before creation there is nothing to switch: Wake reads enabled_ itself when the time comes.
    if (!c->created_ || c->destroyed_) return;
    bool shouldLive = c->enabled_ && c->object_->activeInHierarchy();
    if (shouldLive && !c->live_)
        EnableHooks(c);
    else if (!shouldLive)
        DisableHooks(c);
}

void Engine::ActiveChanged(SceneObject* object) {
    ApplyActivation(object);
}

void Engine::ApplyActivation(SceneObject* object) {
    if (object->destroyed_) return;
    bool active = object->activeInHierarchy();
    // Hooks may add components or children, or hide this object again: index loops, checks each time.
    for (size_t i = 0; i < object->components_.size(); ++i) {
        Component* c = object->components_[i].get();
        // If a hook flips the object's state, the nested pass has dealt with the new state, so
        // this outer pass skips the remaining components.
        if (c->destroyed_ || object->activeInHierarchy() != active) continue;
        if (active) {
            if (!c->created_) {
                // With a batch open nothing is created here; EndBatch wakes the components it
                // holds.
                if (batchDepth_ == 0) Wake(c);
            } else if (c->enabled_ && !c->live_) {
                EnableHooks(c);
            }
        } else {
            DisableHooks(c);
        }
    }
    for (size_t i = 0; i < object->children_.size(); ++i) {
        SceneObject* child = object->children_[i].get();
        // A child hidden by its own flag stays inactive whatever its parent does, so its subtree
        // is left alone.
        if (child->activeSelf()) ApplyActivation(child);
    }
}

// ---- objects -----------------------------------------------------------------------------------------

SceneObject* Engine::CreateRoot(std::string name) {
    roots_.push_back(std::make_unique<SceneObject>(std::move(name)));
    // The list holds unique_ptr, so this pointer stays valid when the list grows or its entries
    // move.
    return roots_.back().get();
}

SceneObject* Engine::CreateObject(std::string name, SceneObject* parent) {
    if (!parent) return CreateRoot(std::move(name));
    auto obj = std::make_unique<SceneObject>(std::move(name));
    obj->parent_ = parent;
    // Follows the parent, so a child added to a persistent object also survives a scene change.
    obj->persistent_ = parent->persistent_;
    obj->RefreshActive(parent->activeInHierarchy());
    parent->children_.push_back(std::move(obj));
    return parent->children_.back().get();
}

SceneObject* Engine::Find(std::string_view path) const {
    // "Menu/Panel/Ok" splits into "Menu" and "Panel/Ok"; a path without a slash leaves the rest
    // empty.
    size_t slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    for (const auto* list : {&roots_, &persistent_}) {
        for (const auto& r : *list) {
            if (r->destroyed_ || r->name != head) continue;
            // Several roots may share a name, so the search goes on until one of them holds the
            // rest of the path. Scene roots are tried before persistent ones.
            if (SceneObject* found = r->Find(rest)) return found;
        }
    }
    return nullptr;
}

void Engine::KeepAcrossScenes(SceneObject* object) {
    if (!object || object->destroyed_) return;
    while (object->parent_) object = object->parent_;
    if (object->persistent_) return;
    auto it = std::find_if(roots_.begin(), roots_.end(), [&](const auto& p) { return p.get() == object; });
    if (it == roots_.end()) return;
    persistent_.push_back(std::move(*it));
    roots_.erase(it);
    // OwnerList picks the list by this mark, so moving the object and marking it belong together.
    object->MarkPersistent(true);
}

SceneObject* Engine::Instantiate(const TemplateAsset& tmpl, SceneObject* parent) {
    if (!source_) {
        Log::Error("Instantiate " + tmpl.name + ": no content source");
        return nullptr;
    }
    // The template's hooks wait until its whole tree is built, and they have run by the time the
    // pointer is returned, unless an outer batch is still open.
    BeginBatch();
    SceneObject* made = source_->Instantiate(tmpl, parent);
    EndBatch();
    return made;
}

void Engine::Destroy(SceneObject* object) {
    // The queued flag keeps repeated calls from adding the object twice. Until CollectGarbage it
    // stays active and goes on getting its hooks.
    if (!object || object->destroyed_ || object->destroyQueued_) return;
    object->destroyQueued_ = true;
    destroyQueue_.push_back(object);
}

// Runs the hooks and detaches the object within this call, but its memory still waits for
// CollectGarbage.
void Engine::DestroyImmediate(SceneObject* object) {
    if (object) TearDown(object);
}

std::vector<std::unique_ptr<SceneObject>>* Engine::OwnerList(SceneObject* object) {
    if (object->parent_) return &object->parent_->children_;
    return object->persistent_ ? &persistent_ : &roots_;
}

void Engine::TearDown(SceneObject* object) {
    if (object->destroyed_) return;
    // Hooks first, over the whole subtree, while every object is still in place.
    std::vector<SceneObject*> order{object};
    // The list grows while it is walked, which puts parents before children: a root with children
    // A and B, and C under A, gives root, A, B, C.
    for (size_t i = 0; i < order.size(); ++i) {
        for (auto& child : order[i]->children_) order.push_back(child.get());
    }
    for (SceneObject* o : order) {
        o->destroyed_ = true;
        // All OnDisable hooks of the subtree run in this pass, before the first OnDestroy in the
        // next.
        for (size_t i = 0; i < o->components_.size(); ++i) DisableHooks(o->components_[i].get());
    }
    for (SceneObject* o : order) {
        for (size_t i = 0; i < o->components_.size(); ++i) {
            Component* c = o->components_[i].get();
            if (c->destroyed_) continue;
            c->destroyed_ = true;
            // A component whose object was never active had no OnCreate, so it gets no OnDestroy
            // either.
            if (c->created_) c->OnDestroy();
            if (c->startQueued_) {
                // Its memory goes at the end of the frame; the start queue must not keep it.
                std::replace(startQueue_.begin(), startQueue_.end(), c, static_cast<Component*>(nullptr));
                c->startQueued_ = false;
            }
            if (c->updateIndex_ < updateList_.size() && updateList_[c->updateIndex_] == c) {
                // Emptied and not erased, because Step may be walking the list by index; erasing
                // would shift the next component into a slot already passed. CollectGarbage closes
                // the gap.
                updateList_[c->updateIndex_] = nullptr;
                updateListHoles_ = true;
            }
            c->Untrack();
        }
    }
    for (SceneObject* o : order) o->Untrack();
    // Detach; the memory lives on in the graveyard until the end of the frame, so code still running
    // in a hook of this object stays safe.
    auto* list = OwnerList(object);
    auto it = std::find_if(list->begin(), list->end(), [&](const auto& p) { return p.get() == object; });
    if (it != list->end()) {
        // Moving the top object is enough: its descendants are owned through children_ and go with
        // it.
        graveyard_.push_back(std::move(*it));
        list->erase(it);
    }
}

void Engine::CollectGarbage() {
    // Objects destroyed during this frame's destroys are handled in the same pass.
    for (size_t i = 0; i < destroyQueue_.size(); ++i) TearDown(destroyQueue_[i]);
    destroyQueue_.clear();

    std::erase_if(routines_, [](const std::unique_ptr<RoutineTask>& t) {
        // A routine may get here from its own body, for example through LoadSceneNow. Its frame is
        // then still executing and must not be destroyed, so it is left for a later pass.
        if (t->running || !(t->done || t->stopped || t->owner == nullptr)) return false;
        t->root.destroy();
        return true;
    });
    if (invocationsFinished_) {
        std::erase_if(invocations_, [](const Invocation& v) { return v.cancelled || v.target == nullptr; });
        invocationsFinished_ = false;
    }
    if (updateListHoles_) {
        std::erase(updateList_, nullptr);
        // Closing gaps moves components, so the stored slots are rewritten: with slot 1 empty, the
        // component in slot 2 moves to 1 and its index must follow.
        for (size_t i = 0; i < updateList_.size(); ++i) updateList_[i]->updateIndex_ = i;
        updateListHoles_ = false;
    }
    // Comes last, since the destroy queue may hold an object already torn down with its parent,
    // and TearDown has to read its destroyed_ flag.
    graveyard_.clear();
}

// ---- scenes ------------------------------------------------------------------------------------------

void Engine::LoadScene(std::string_view name) {
    auto it = std::find(build_.begin(), build_.end(), name);
    if (it == build_.end()) {
        Log::Error("LoadScene: the build has no scene \"" + std::string(name) + "\"");
        return;
    }
    // Only noted here; Step loads at the end of the frame, so the caller's objects outlive this
    // call. A second request in the same frame replaces the first.
    pendingLoad_ = static_cast<int>(it - build_.begin());
}

void Engine::LoadScene(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(build_.size())) {
        Log::Error("LoadScene: the build has no scene at position " + std::to_string(buildIndex));
        return;
    }
    pendingLoad_ = buildIndex;
}

// Replaces the scene inside the call and frees the old objects, so the caller must not use
// pointers into the old scene afterwards. False means an unknown name, an unusable file or a
// failed build.
bool Engine::LoadSceneNow(std::string_view name) {
    auto it = std::find(build_.begin(), build_.end(), name);
    if (it == build_.end()) {
        Log::Error("LoadScene: the build has no scene \"" + std::string(name) + "\"");
        return false;
    }
    return DoLoad(static_cast<int>(it - build_.begin()));
}

int Engine::ActiveSceneIndex() const {
    return activeIndex_;
}

void Engine::UnloadScene() {
    // Services are told while the scene is still whole. Persistent objects are not torn down with
    // the roots.
    for (size_t i = 0; i < services_.size(); ++i) services_[i]->SceneUnloading();
    while (!roots_.empty()) TearDown(roots_.back().get());
    CollectGarbage();
}

bool Engine::DoLoad(int index) {
    // The index must already be in range; the callers check it.
    const std::string& name = build_[static_cast<size_t>(index)];
    if (!source_) {
        Log::Error("LoadScene " + name + ": no content source");
        return false;
    }
    // A scene file that cannot be used leaves the current scene in place, and the failure is kept
    // for whoever drives the run.
    if (!source_->CanBuild(name)) {
        failedLoad_ = name;
        Log::Error("LoadScene " + name + ": the scene file cannot be used; staying in " +
                   (activeScene_.empty() ? std::string("no scene") : activeScene_));
        return false;
    }
    UnloadScene();
    // Set before the build, so hooks run by EndBatch already see the new scene as the active one.
    activeIndex_ = index;
    activeScene_ = name;
    BeginBatch();
    // The old scene is gone by now, so a false result does not bring it back.
    bool ok = source_->BuildScene(activeScene_);
    EndBatch();
    return ok;
}

// ---- routines ----------------------------------------------------------------------------------------

RoutineId Engine::StartRoutine(Component* owner, Routine routine) {
    // An id of 0 tells the caller that no routine was started.
    if (!routine.Valid()) return 0;
    if (!owner || owner->destroyed_) {
        Log::Error("StartRoutine: the component is destroyed");
        return 0;
    }
    auto task = std::make_unique<RoutineTask>();
    Routine::Handle h = routine.Release();
    // The promise keeps the task's address, which is why tasks are held by unique_ptr and do not
    // move when routines_ grows.
    h.promise().task = task.get();
    task->root = h;
    task->current = h;
    task->owner = owner;
    task->id = nextRoutineId_++;
    RoutineTask* raw = task.get();
    routines_.push_back(std::move(task));
    // The body runs up to its first wait before StartRoutine returns, so the id may belong to a
    // routine that has already finished.
    Resume(*raw);
    return raw->id;
}

void Engine::Resume(RoutineTask& task) {
    // Reset before resuming, so that a routine which sets no new wait is not resumed again by the
    // old one: None is never ready in RunRoutines.
    task.wait = WaitKind::None;
    task.condition = nullptr;
    task.running = true;
    // A routine that starts a nested one, or ends into its caller, hands on here.
    do {
        task.handoff = false;
        task.current.resume();
    } while (task.handoff);
    task.running = false;
}

void Engine::StopRoutine(Component* owner, RoutineId id) {
    for (auto& t : routines_) {
        // Only marks the routine; CollectGarbage destroys the frame. A routine can therefore stop
        // itself, and its body runs on to its next wait.
        if (t->id == id && t->owner.get() == owner) t->stopped = true;
    }
}

void Engine::StopAllRoutines(Component* owner) {
    for (auto& t : routines_) {
        if (t->owner.get() == owner) t->stopped = true;
    }
}

void Engine::RunRoutines() {
    const uint64_t frame = Time::Frame();
    for (size_t i = 0; i < routines_.size(); ++i) {
        RoutineTask* t = routines_[i].get();
        // A wait stamped with frame 10 is passed over in frame 10 and looked at from frame 11, so
        // a routine does not go through two waits in one pass.
        if (t->done || t->stopped || t->running || t->waitFrame >= frame) continue;
        if (t->owner == nullptr) continue;
        bool ready = false;
        switch (t->wait) {
            case WaitKind::ScaledSeconds:
                // With a wait until 3.0 and the clock at 2.9999999, the limit is 2.999999 and the
                // routine goes on now, not a frame late.
                ready = Time::Now() >= t->until - kTimeSlack;
                break;
            case WaitKind::RealSeconds:
                ready = Time::RealNow() >= t->until - kTimeSlack;
                break;
            case WaitKind::NextFrame:
                ready = true;
                break;
            case WaitKind::Until:
            case WaitKind::WebRequest:
                // Polled once a frame; a wait without a condition stays pending.
                ready = t->condition && t->condition();
                break;
            case WaitKind::EndOfFrame:
            case WaitKind::None:
                break;
        }
        if (ready) Resume(*t);
    }
}

void Engine::RunEndOfFrameRoutines() {
    // The waiting routines are gathered first, so one that waits for the end of the frame again is
    // not resumed twice in this frame.
    endOfFrameScratch_.clear();
    for (auto& t : routines_) {
        if (t->wait == WaitKind::EndOfFrame && !t->done && !t->stopped && !t->running) {
            endOfFrameScratch_.push_back(t.get());
        }
    }
    for (RoutineTask* t : endOfFrameScratch_) {
        // Tested again, because a routine resumed earlier in this loop may have stopped this one
        // or destroyed its owner.
        if (t->wait == WaitKind::EndOfFrame && !t->done && !t->stopped && t->owner != nullptr) Resume(*t);
    }
}

size_t Engine::RoutineCount() const {
    return static_cast<size_t>(std::count_if(routines_.begin(), routines_.end(), [](const auto& t) {
        return !t->done && !t->stopped && t->owner != nullptr;
    }));
}

size_t Engine::ComponentCount() const {
    // Counts created components, disabled ones included, and leaves out the empty slots. A
    // component whose object has not yet been active is not in the list.
    return static_cast<size_t>(std::count_if(updateList_.begin(), updateList_.end(),
                                             [](const Component* c) { return c != nullptr; }));
}

// ---- delayed and repeating calls ---------------------------------------------------------------------

void Engine::Invoke(Component* target, std::string_view op, double delay, double rate, bool repeating) {
    if (!target || target->destroyed_) return;
    const TypeInfo& type = target->Type();
    const OpInfo* info = type.Op(op);
    std::string where = type.name + " on " + (target->object() ? target->object()->Path() : "?");
    if (!info) {
        Log::Error("Invoke: " + where + " has no operation \"" + std::string(op) + "\"");
        return;
    }
    if (info->arg != ArgKind::None) {
        Log::Error("Invoke: " + where + " operation \"" + std::string(op) + "\" takes " +
                   ArgKindName(info->arg) + "; delayed calls take none");
        return;
    }
    // A negative delay counts as 0. The frame stamp keeps the call out of the current frame: a
    // delay of 0 asked for in frame 10 runs in frame 11.
    invocations_.push_back(
        {target, info, Time::Now() + std::max(0.0, delay), rate, repeating, false, Time::Frame()});
}

void Engine::CancelInvoke(const Component* target, std::string_view op) {
    for (auto& v : invocations_) {
        if (v.target.get() == target && (op.empty() || v.op->name == op)) {
            // An empty name cancels all calls of the target. Entries are marked and not erased, so
            // RunInvocations keeps its place when an operation cancels calls.
            v.cancelled = true;
            invocationsFinished_ = true;
        }
    }
}

bool Engine::IsInvoking(const Component* target, std::string_view op) const {
    return std::any_of(invocations_.begin(), invocations_.end(), [&](const Invocation& v) {
        return !v.cancelled && v.target.get() == target && (op.empty() || v.op->name == op);
    });
}

void Engine::RunInvocations() {
    const uint64_t frame = Time::Frame();
    // Fixed beforehand, so calls added by the operations wait for a later frame.
    const size_t count = invocations_.size();
    for (size_t i = 0; i < count; ++i) {
        // A call may add invocations (and move the vector): look the entry up again after each call.
        for (int catchUp = 0; catchUp < 1000; ++catchUp) {
            Invocation& v = invocations_[i];
            if (v.cancelled || v.frame >= frame) break;
            Component* c = v.target.get();
            if (!c) {
                v.cancelled = true;
                invocationsFinished_ = true;
                break;
            }
            if (Time::Now() < v.due - kTimeSlack) break;
            // Copied out now, because the call below may grow the vector and leave v dangling.
            const OpInfo* op = v.op;
            const bool again = v.repeating;
            if (!again) {
                // Marked before the call, so that inside the operation IsInvoking no longer counts
                // this one.
                v.cancelled = true;
                invocationsFinished_ = true;
            } else if (v.rate > 0) {
                // Steps from the due time and not from now, so no drift builds up. Due at 1.0 with
                // rate 0.5 and the clock at 2.2, it is called for 1.0, 1.5 and 2.0, and 2.5 waits.
                // Past 1000 calls, the rest carry over to the next frame.
                v.due += v.rate;
            } else {
                v.frame = frame;  // a repeat rate of 0 calls once a frame
            }
            op->call(*c, ArgValue{});
            if (!again) break;
        }
    }
}

}  // namespace vel
