#include <algorithm>
#include <functional>

#include "platform/content/SceneLoader.h"

namespace vel {
namespace {
// Ties a check to one component: place, object path and type are fixed here, and Fail adds only
// the message. It keeps a reference to the list, which must outlive it.
class Collector : public ContentCheck {
  public:
    Collector(std::vector<ContentError>& out, std::string file, int line, int column, std::string path,
              std::string type)
        : out_(out),
          file_(std::move(file)),
          line_(line),
          column_(column),
          path_(std::move(path)),
          type_(std::move(type)) {}
    void Fail(std::string_view message) override {
        out_.push_back({file_, line_, column_, path_, type_, std::string(message)});
    }

  private:
    std::vector<ContentError>& out_;
    std::string file_;
    int line_, column_;
    std::string path_, type_;
};
}  // namespace

void SceneLoader::RunChecks(SceneObject* root, const std::string& file) {
    // An explicit stack instead of recursion, so deep nesting does not use up the call stack. The
    // last child pushed is visited first.
    std::vector<SceneObject*> stack{root};
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        for (const auto& c : o->components()) {
            const TypeInfo& type = c->Type();
            // Objects placed from a template are reported where the template file describes them.
            auto origin = origins_.find(o);
            // An object without a recorded origin is reported under the caller's file, with line
            // and column 0.
            const bool known = origin != origins_.end();
            Collector collect(errors_, known ? origin->second.file : file, known ? origin->second.line : 0,
                              known ? origin->second.column : 0, o->Path(), type.name);
            type.Check(*c, collect);
        }
        for (const auto& child : o->children()) stack.push_back(child.get());
    }
}

std::vector<ContentError> SceneLoader::CheckAll(Engine& engine) {
    std::vector<ContentError> all;
    std::vector<std::string> scenes;
    if (!LoadBuild(scenes)) return errors_;
    engine.SetBuild(scenes);
    // Every scene file, also those the build does not list yet.
    std::error_code listError;
    std::vector<std::string> extra;
    for (const auto& entry : std::filesystem::directory_iterator(root_ / "scenes", listError)) {
        if (entry.path().extension() != ".json") continue;
        std::string name = entry.path().stem().string();
        if (std::find(scenes.begin(), scenes.end(), name) == scenes.end()) extra.push_back(name);
    }
    std::sort(extra.begin(), extra.end());
    std::vector<std::string> toCheck = scenes;
    toCheck.insert(toCheck.end(), extra.begin(), extra.end());
    for (const auto& name : toCheck)
        CheckBuild(
            engine, "scenes/" + name + ".json", [&] { BuildScene(name); }, all);
    std::error_code ec;
    std::vector<std::string> templates;
    for (const auto& entry : std::filesystem::directory_iterator(root_ / "templates", ec)) {
        if (entry.path().extension() == ".json") templates.push_back(entry.path().filename().string());
    }
    std::sort(templates.begin(), templates.end());
    for (const auto& t : templates) {
        TemplateAsset tmpl;
        tmpl.name = "templates/" + t;
        // Built from its file, whether or not a plan is kept for it, so that each problem is found.
        CheckBuild(
            engine, tmpl.name, [&] { Build(tmpl, engine.CreateRoot("TemplateCheck"), nullptr); }, all);
    }
    // Scenes and templates share parsed files: report each problem once.
    std::vector<ContentError> unique;
    for (auto& e : all) {
        bool seen = std::any_of(unique.begin(), unique.end(),
                                [&](const ContentError& u) { return u.Format() == e.Format(); });
        if (!seen) unique.push_back(std::move(e));
    }
    return unique;
}

void SceneLoader::CheckBuild(Engine& engine, const std::string& file, const std::function<void()>& build,
                             std::vector<ContentError>& all) {
    engine.BeginBatch();
    build();
    for (const auto& r : engine.SceneRoots()) RunChecks(r.get(), file);
    all.insert(all.end(), errors_.begin(), errors_.end());
    engine.DiscardBatch();
    engine.ClearScene();
}

std::vector<ContentError> SceneLoader::Try(Engine& engine, const std::string& scene,
                                           const std::vector<std::string>& templates) {
    std::vector<ContentError> all;
    CheckBuild(
        engine, "scenes/" + scene + ".json", [&] { BuildScene(scene); }, all);
    for (const auto& t : templates) {
        // A scene's part (a template in a folder under templates/) names the scene's other roots, so
        // it is checked through the scene that places it, as the whole check does.
        if (t.find('/', std::string("templates/").size()) != std::string::npos) continue;
        TemplateAsset tmpl;
        tmpl.name = t;
        CheckBuild(
            engine, t, [&] { Build(tmpl, engine.CreateRoot("TemplateCheck"), nullptr); }, all);
    }
    return all;
}

}  // namespace vel
