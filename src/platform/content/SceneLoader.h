#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/content/AssetStore.h"
#include "platform/content/TemplatePlan.h"
#include "platform/core/Engine.h"

namespace vel {

// One problem found in a scene or template file. Formats as
// "scenes/MainMenu.json:12:5: Canvas/Menu/PlayButton: Button.onClick: no operation "Ply" on MenuScript".
struct ContentError {
    std::string file;
    int line = 0;  // 0 where the JSON gives no position
    int column = 0;
    std::string objectPath;
    std::string field;  // "Button.onClick", or empty
    std::string message;
    std::string Format() const;
};

// Reads content/build.json, content/scenes/*.json and content/templates/*.json (JSON with comments)
// and builds scene objects from them.
//
// An object:   { "name": "PlayButton", "tag": "", "active": true, "position": [x, y, z], "scale": [x, y],
//                "components": [ { "type": "Button", "enabled": true, "<field>": <value>, ... } ],
//                "children": [ ... ] }
// or a template placed in the tree: { "template": "templates/ItemButton.json", "name": ..., other
//                object keys override or add to the template's root,
//                "edits": { "<path in the template>": { "tag", "active", "position", "scale",
//                           "components", "children" as an object gives them }, ... } }
//                A component given for a placed or edited object whose class it already has sets that
//                component's fields; children are added after the template's own. An edit reaches the
//                objects the template's own file makes (not those of templates it places itself).
// A scene:     { "objects": [ <object>, ... ] };  a template: { "root": <object> }.
// References are paths of object names (see ObjectPath.h): from the file's roots
// ("Canvas/Menu/PlayButton"; in a template from its root), from the object holding the field
// ("./Label", "../Card/Title"), or from the scene's roots in any file ("/GameManager").
// Assets are paths under content/ ("sprites/dress_1.svg").
// Event bindings: [ { "target": "<path>", "component": "MenuScript", "op": "Play", "arg": 1 } ].
//
// Limits, each a content error with its line and column: numbers within ±100000 (scales ±1000), no key twice
// in one object, no two siblings with one name, at most kMaxObjects objects per scene or template once
// templates are placed, files of at most 16 MiB, and every path inside the content folder.
class SceneLoader : public SceneSource {
  public:
    SceneLoader(std::filesystem::path contentRoot, AssetStore& assets);
    ~SceneLoader() override;

    // Reads build.json; false with errors when it is missing or malformed.
    bool LoadBuild(std::vector<std::string>& scenes);

    static constexpr int kMaxObjects = 20000;

    // False only when the scene file cannot be used at all; other problems are in Errors().
    bool BuildScene(const std::string& name) override;
    // False, with the problem in Errors(), when the scene file cannot be read or parsed.
    bool CanBuild(const std::string& name) override;
    // The first instantiation of a template builds it from its file; when that reports no problem,
    // the build is kept as a plan and later instantiations replay it (see TemplatePlan).
    SceneObject* Instantiate(const TemplateAsset& tmpl, SceneObject* parent) override;

    // Errors of the last build or instantiation (they are also logged).
    const std::vector<ContentError>& Errors() const { return errors_; }

    // Loads every scene of the build and every template without running any component hook, runs the
    // component classes' content checks, and returns every problem found.
    std::vector<ContentError> CheckAll(Engine& engine);
    // The same checks for one scene and the templates named (paths under content/), built into
    // `engine` (one of their own, empty) and taken down again: whether changed files may replace the
    // scene on screen.
    std::vector<ContentError> Try(Engine& engine, const std::string& scene,
                                  const std::vector<std::string>& templates);
    // Forgets every file read and template plan made, so that the next build reads the files again.
    void Forget();

  private:
    struct Parsed;
    struct Pending;
    class Source;
    class PlanSource;
    // Builds a template from its file, recording the build into `plan` when given.
    SceneObject* Build(const TemplateAsset& tmpl, SceneObject* parent, TemplatePlan* plan);
    SceneObject* Replay(const TemplatePlan& plan, SceneObject* parent);
    // The asset a field names: a template (checked and parsed) or one from the asset store.
    std::shared_ptr<Asset> LookupAsset(AssetKind kind, const std::string& name, std::string& error);
    const Parsed* Parse(const std::string& relPath);
    SceneObject* BuildNode(const void* node, SceneObject* parent, const std::string& file, int depth,
                           std::vector<Pending>& pending, SceneObject*& contextRoot);
    // Which object keys a node may give: a plain object, a placed template (with its "edits"), or an
    // edit of an object the template makes.
    enum class Keys { Object, Placed, Edit };
    void ApplyKeys(SceneObject* obj, const void* node, const std::string& file, int depth,
                   std::vector<Pending>& pending, SceneObject*& contextRoot, SceneObject* base, Keys keys);
    void ApplyFields(std::vector<Pending>& pending);
    void CheckSiblingNames(const std::vector<std::pair<SceneObject*, const void*>>& built,
                           const std::string& file);
    static bool TemplateFile(const std::string& name, std::string& rel, std::string& error);
    void Report(ContentError e);
    // Reports at the place of `node` (a JSON value of `file`), or of its key `key` when given.
    void Report(const std::string& file, const void* node, std::string_view key, std::string objectPath,
                std::string field, std::string message);
    void RunChecks(SceneObject* root, const std::string& file);
    // Runs `build` into `engine` without any component hook, checks what it made as from `file`, adds
    // the problems to `all` and clears the engine's scene.
    void CheckBuild(Engine& engine, const std::string& file, const std::function<void()>& build,
                    std::vector<ContentError>& all);

    std::filesystem::path root_;
    AssetStore& assets_;
    std::map<std::string, std::unique_ptr<Parsed>> parsed_;
    std::vector<ContentError> errors_;
    std::vector<Pending> spare_;  // Instantiate's list of pending fields, kept for the next one
    // Per template name as instantiated: its plan, or null when its first build reported problems (it
    // is then built from its file each time, reporting them each time).
    std::map<std::string, std::unique_ptr<TemplatePlan>, std::less<>> plans_;
    TemplatePlan* recording_ = nullptr;        // the plan the build in progress fills
    const TemplatePlan* replaying_ = nullptr;  // the plan being replayed, for messages
    std::vector<SceneObject*> replayObjects_;  // a replay's objects and components, kept for the next
    std::vector<Component*> replayComponents_;
    std::vector<const SceneObject*> roots_;  // roots of the file being built, for path references
    struct Origin {
        std::string file;
        int line = 0, column = 0;
    };
    // A template being placed, with the edits the placing file gives for its objects (by path from
    // its root), applied as each of those objects is built so that everything keeps its place in order.
    struct EditScope {
        const void* edits = nullptr;  // a JSON object, or null
        std::string file;             // the template's file
        std::string placingFile;      // the file placing it, where the edits' own paths start
        SceneObject* placingRoot = nullptr;
        SceneObject* root = nullptr;  // the template's root, once made
        std::set<std::string, std::less<>> applied;
    };
    std::vector<EditScope> edits_;
    std::map<const SceneObject*, Origin> origins_;  // where each built object stands, for content checks
    int objectCount_ = 0;
    bool tooMany_ = false;
};

}  // namespace vel
