/*
 * Builds scenes and templates from JSON files into objects of the current engine. It works in two
 * passes: BuildNode creates the object tree and queues each component with its JSON, then
 * ApplyFields sets the fields through Source, so a reference may name an object created after it.
 * Parsed files stay in parsed_ until Forget, because the queue points into their JSON. Problems go
 * to the log and to errors_, which is cleared when a build starts. Instantiate also records the
 * first build of a template as a plan, which later calls can replay.
 */
#include "platform/content/SceneLoader.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <set>

#include "platform/content/JsonDoc.h"
#include "platform/content/ObjectPath.h"
#include "platform/core/LargeBlocks.h"
#include "platform/core/Log.h"
#include "platform/io/FileBytes.h"

namespace vel {

using json = nlohmann::json;

namespace {
constexpr int kMaxDepth = 64;  // guards against a template that places itself
constexpr size_t kMaxFileBytes = 16u << 20;

// A name or path from a content file as shown in a message: long ones are cut.
std::string Shown(std::string_view s, size_t max = 200) {
    if (s.size() <= max) return std::string(s);
    return std::string(s.substr(0, max)) + "... (" + std::to_string(s.size()) + " characters)";
}

// Template names may be given with or without folder and extension: "ItemButton",
// "templates/ItemButton.json".
std::string TemplatePath(std::string name) {
    if (name.rfind("templates/", 0) != 0) name = "templates/" + name;
    if (name.size() < 5 || name.compare(name.size() - 5, 5, ".json") != 0) name += ".json";
    return name;
}
}  // namespace

// Parts that are unknown are left out, the place when line is 0. A full message reads like
// "scenes/Main.json:4:7: Menu/Door: Mover.speed: no such field".
std::string ContentError::Format() const {
    std::string s = Shown(file);
    if (line > 0) s += ":" + std::to_string(line) + ":" + std::to_string(column);
    if (!objectPath.empty()) s += ": " + Shown(objectPath, 300);
    if (!field.empty()) s += ": " + Shown(field);
    return s + ": " + Shown(message, 500);
}

// One file as read. A file that failed is kept too, with ok false, so that it is read and reported
// once and not again for each object that asks for it.
struct SceneLoader::Parsed {
    JsonDoc doc;
    bool ok = false;
};

// A component waiting for its fields: set after the whole tree exists, so references resolve.
struct SceneLoader::Pending {
    Component* component;
    // Points into a document held by parsed_, which must not be dropped before ApplyFields is
    // done.
    const json* fields;
    // The file the fields are written in. For an edit that is the placing file, not the
    // template's.
    std::string file;
    SceneObject* base;  // template root the paths start from; nullptr: the scene's roots
};

// One field value of a scene file, as the registry's codecs read it. `holder` and `key` say where a
// plain value stands in the file (the object holding it and its key); objects and arrays know their
// own place.
class SceneLoader::Source : public FieldSource {
  public:
    Source(SceneLoader& loader, const json& value, const Pending& where, std::string field,
           const json& holder, std::string key)
        : loader_(loader),
          value_(value),
          where_(where),
          field_(std::move(field)),
          holder_(holder),
          key_(std::move(key)) {}

    // An empty result means the value has another JSON type. Nothing is reported here, nor by the
    // two readers below.
    std::optional<double> Number() const override {
        if (value_.is_number()) return value_.get<double>();
        return std::nullopt;
    }
    std::optional<bool> Bool() const override {
        if (value_.is_boolean()) return value_.get<bool>();
        return std::nullopt;
    }
    std::optional<std::string> String() const override {
        if (value_.is_string()) return value_.get<std::string>();
        return std::nullopt;
    }
    bool IsArray() const override { return value_.is_array(); }
    size_t Size() const override { return value_.is_array() ? value_.size() : 0; }
    // The index must be below Size(), as at() throws beyond it. A plain element has no key, so its
    // problems are placed at the opening bracket of the array, while the label, such as
    // "items[2]", tells which element is meant.
    std::unique_ptr<FieldSource> At(size_t i) const override {
        return std::make_unique<Source>(loader_, value_.at(i), where_, field_ + "[" + std::to_string(i) + "]",
                                        value_, "");
    }

    SceneObject* Find(const std::string& path) const {
        return FindObjectByPath(path, where_.component->object(), where_.base);
    }

    // A JSON null means no object and is not a problem. A wrong type or a path that finds nothing
    // is reported here, so a caller that gets null has nothing to add.
    SceneObject* ResolveObject() const override {
        if (value_.is_null()) return nullptr;
        if (!value_.is_string()) {
            Fail("expected an object path");
            return nullptr;
        }
        std::string path = value_.get<std::string>();
        SceneObject* o = Find(path);
        // A path that starts from the holder means something else on each object, so its message
        // names the holder as well.
        if (!o && IsRelativeOrScenePath(path) && !path.starts_with('/'))
            Fail("no object at path \"" + Shown(path) + "\" from \"" +
                 Shown(where_.component->object()->Path()) + "\"");
        else if (!o)
            Fail("no object at path \"" + Shown(path) + "\"");
        return o;
    }

    Component* ResolveComponent(const TypeInfo& type) const override {
        SceneObject* o = ResolveObject();
        if (!o) return nullptr;
        // The first component the type accepts is taken, in the order of the object's list.
        for (const auto& c : o->components()) {
            if (type.isInstance(c.get())) return c.get();
        }
        Fail("object \"" + Shown(o->Path()) + "\" has no " + type.name);
        return nullptr;
    }

    std::shared_ptr<Asset> ResolveAsset(AssetKind kind) const override {
        if (value_.is_null()) return nullptr;
        if (!value_.is_string()) {
            Fail(std::string("expected a ") + AssetKindName(kind) + " path");
            return nullptr;
        }
        std::string error;
        auto asset = loader_.LookupAsset(kind, value_.get_ref<const std::string&>(), error);
        // The error text decides about the report, not a null asset, so an asset that comes with
        // an error is both reported and returned.
        if (!error.empty()) Fail(error);
        return asset;
    }

    // Reads bindings of the form {"target", "component", "op", "arg"}. A faulty one is reported
    // and makes the result false, but the loop goes on, so one load can tell the problems of
    // several bindings.
    bool ResolveEvent(Event& event) const override {
        if (!value_.is_array()) {
            Fail("expected an array of bindings");
            return false;
        }
        // The old bindings go only once the value is known to be an array. A value of another type
        // leaves the event as it was.
        event.bindings.clear();
        bool ok = true;
        for (size_t i = 0; i < value_.size(); ++i) {
            const json& b = value_[i];
            Source at(loader_, b, where_, field_ + "[" + std::to_string(i) + "]", value_, "");
            if (!b.is_object() || !b.contains("target") || !b.contains("component") || !b.contains("op")) {
                at.Fail("a binding needs \"target\", \"component\" and \"op\"");
                ok = false;
                continue;
            }
            Binding binding;
            Source target(loader_, b["target"], where_, at.field_ + ".target", b, "target");
            binding.target = target.ResolveObject();
            std::string comp = b["component"].is_string() ? b["component"].get<std::string>() : "";
            std::string op = b["op"].is_string() ? b["op"].get<std::string>() : "";
            binding.type = Registry::Find(comp);
            if (!binding.type) {
                Source(loader_, b["component"], where_, at.field_, b, "component")
                    .Fail("no component class \"" + Shown(comp) + "\"");
                ok = false;
                continue;
            }
            binding.op = binding.type->Op(op);
            if (!binding.op) {
                Source(loader_, b["op"], where_, at.field_, b, "op")
                    .Fail("no operation \"" + Shown(op) + "\" on " + comp);
                ok = false;
                continue;
            }
            // A missing target, or one without the component, does not drop the binding: its
            // argument is still checked and it is still added, while the result becomes false.
            if (binding.target) {
                bool has = false;
                for (const auto& c : binding.target->components())
                    has = has || binding.type->isInstance(c.get());
                if (!has) {
                    target.Fail("target \"" + Shown(binding.target->Path()) + "\" has no " + comp);
                    ok = false;
                }
            } else {
                ok = false;
            }
            if (!ReadArg(b, *binding.op, binding.arg, at)) {
                ok = false;
                continue;
            }
            // A target at Menu/Door with class Mover and operation Open gives
            // "Menu/Door:Mover.Open". A question mark stands for a target that was not found.
            binding.description =
                (binding.target ? binding.target->Path() : std::string("?")) + ":" + comp + "." + op;
            event.bindings.push_back(std::move(binding));
        }
        return ok;
    }

    void Fail(std::string_view message) const override {
        // JsonDoc records places for containers and keys but not for plain values, so a plain
        // value is located by its key in the object that holds it.
        const bool placed = value_.is_object() || value_.is_array();
        loader_.Report(where_.file, placed ? &value_ : &holder_, placed ? "" : key_,
                       where_.component->object()->Path(), field_, std::string(message));
    }

  private:
    bool ReadArg(const json& b, const OpInfo& op, ArgValue& out, const Source& at) const {
        bool has = b.contains("arg");
        // Without "arg" the binding itself stands in, only to give the message a place to point
        // at. Each case therefore tests has before it reads a value from a.
        const json& a = has ? b["arg"] : b;
        auto wrong = [&] {
            Source(loader_, a, where_, at.field_, b, has ? "arg" : "")
                .Fail("operation \"" + op.name + "\" takes " + ArgKindName(op.arg));
            return false;
        };
        switch (op.arg) {
            case ArgKind::None:
                // An explicit null counts as no argument.
                if (has && !b["arg"].is_null()) return wrong();
                return true;
            case ArgKind::Int:
                // Numbers are within ±100000 (JsonDoc), so every whole one fits an int.
                if (!has || !a.is_number_integer()) return wrong();
                // A number written as 5.0 is a float to the parser and has been refused above,
                // whereas 5 passes.
                out = static_cast<int>(a.get<std::int64_t>());
                return true;
            case ArgKind::Float:
                if (!has || !a.is_number()) return wrong();
                out = a.get<float>();
                return true;
            case ArgKind::Bool:
                if (!has || !a.is_boolean()) return wrong();
                out = a.get<bool>();
                return true;
            case ArgKind::String:
                if (!has || !a.is_string()) return wrong();
                out = a.get<std::string>();
                return true;
            case ArgKind::Object: {
                if (!has || !a.is_string()) return wrong();
                Source arg(loader_, a, where_, at.field_ + ".arg", b, "arg");
                SceneObject* o = arg.ResolveObject();
                // ResolveObject has already reported the path, so wrong() would tell it a second
                // time.
                if (!o) return false;
                out = Ref<SceneObject>(o);
                return true;
            }
        }
        return false;
    }

    SceneLoader& loader_;
    // The JSON and the Pending entry are held by reference, so a Source may live only as long as
    // both of them do.
    const json& value_;
    const Pending& where_;
    std::string field_;
    const json& holder_;
    std::string key_;
};

SceneLoader::SceneLoader(std::filesystem::path contentRoot, AssetStore& assets)
    : root_(std::move(contentRoot)), assets_(assets) {}

SceneLoader::~SceneLoader() = default;

// Must not run during a build, since the queued fields and the results of Parse point into
// parsed_. Plans go as well, because they were recorded from the files being dropped.
void SceneLoader::Forget() {
    parsed_.clear();
    plans_.clear();
}

// The completed path is checked, not the name as written: "ItemButton" is judged as
// "templates/ItemButton.json". The path is filled in even when it is refused.
bool SceneLoader::TemplateFile(const std::string& name, std::string& rel, std::string& error) {
    rel = TemplatePath(name);
    if (!AssetStore::InsideContent(rel)) {
        error = "template \"" + Shown(name) + "\" is not a path inside the content folder";
        return false;
    }
    return true;
}

std::shared_ptr<Asset> SceneLoader::LookupAsset(AssetKind kind, const std::string& name, std::string& error) {
    if (kind == AssetKind::Template) {
        std::string rel;
        if (!TemplateFile(name, rel, error)) return nullptr;
        // Parsed as soon as the template is referred to, so a broken file is found then and not at
        // the first Instantiate. The asset carries only the path, and the parsed text stays in
        // parsed_.
        if (!Parse(rel)) {
            error = "template \"" + Shown(name) + "\" cannot be loaded";
            return nullptr;
        }
        auto t = std::make_shared<TemplateAsset>();
        t->name = rel;
        return t;
    }
    return assets_.Get(kind, name, error);
}

void SceneLoader::Report(ContentError e) {
    Log::Error(e.Format());
    errors_.push_back(std::move(e));
}

// The node must belong to the document of the given file, as its place is looked up by address.
// When that file is not parsed, or failed to parse, the place stays 0:0 and Format leaves it out.
void SceneLoader::Report(const std::string& file, const void* node, std::string_view key,
                         std::string objectPath, std::string field, std::string message) {
    ContentError e{file, 0, 0, std::move(objectPath), std::move(field), std::move(message)};
    auto it = parsed_.find(file);
    if (node && it != parsed_.end() && it->second->ok)
        it->second->doc.Locate(*static_cast<const json*>(node), key, e.line, e.column);
    Report(std::move(e));
}

// Reads a file on the first call and answers from parsed_ afterwards, with null for one that
// failed. Problems are reported at that first reading only. A document that has problems but is
// still usable, such as one with a repeated key, is returned all the same.
const SceneLoader::Parsed* SceneLoader::Parse(const std::string& rel) {
    if (auto it = parsed_.find(rel); it != parsed_.end()) return it->second->ok ? it->second.get() : nullptr;
    auto p = std::make_unique<Parsed>();
    std::string text, why;
    std::error_code ec;
    if (!AssetStore::InsideContent(rel)) {
        Report({rel, 0, 0, "", "", "not a path inside the content folder"});
    } else if (!std::filesystem::exists(root_ / rel, ec)) {
        Report({rel, 0, 0, "", "", "cannot read the file (no such file)"});
    } else if (!FileBytes::ReadText(root_ / rel, text, why, kMaxFileBytes)) {
        // The reason may begin with the full path. It is cut off, as the report already names the
        // file by its path under the content folder.
        const std::string full = (root_ / rel).string() + ": ";
        if (why.rfind(full, 0) == 0) why = why.substr(full.size());
        Report({rel, 0, 0, "", "", "cannot read the file (" + why + ")"});
    } else {
        p->ok = p->doc.Parse(std::move(text));
        for (const auto& problem : p->doc.Problems())
            Report({rel, problem.line, problem.column, "", "", problem.message});
    }
    // Taken before the move below. The pointer stays good because the map holds the entry through
    // a unique_ptr and does not move the Parsed itself.
    const Parsed* out = p->ok ? p.get() : nullptr;
    parsed_[rel] = std::move(p);
    return out;
}

// The list may be used only when the result is true: if the third name is bad, the first two are
// already in it.
bool SceneLoader::LoadBuild(std::vector<std::string>& scenes) {
    errors_.clear();
    const Parsed* p = Parse("build.json");
    if (!p) return false;
    const json& doc = p->doc.Root();
    if (!doc.is_object() || !doc.contains("scenes") || !doc["scenes"].is_array() || doc["scenes"].empty()) {
        Report("build.json", &doc, "scenes", "", "scenes", "expected a non-empty array of scene names");
        return false;
    }
    scenes.clear();
    for (const auto& s : doc["scenes"]) {
        if (!s.is_string() || s.get<std::string>().empty() ||
            !AssetStore::InsideContent(s.get<std::string>())) {
            Report("build.json", &doc["scenes"], "", "", "scenes",
                   "every scene name must be a non-empty string naming a file under scenes/");
            return false;
        }
        scenes.push_back(s.get<std::string>());
    }
    return true;
}

// Makes the object for one node with everything below it, or returns null after a report. A node
// with "template" creates no object itself: the call for the template's root does, and this node's
// keys are then applied over it. contextRoot goes by reference, so that the first object created
// from a template file becomes the start of the paths for the nodes built after it. In a scene
// file it stays null, which stands for the scene's roots.
SceneObject* SceneLoader::BuildNode(const void* nodePtr, SceneObject* parent, const std::string& file,
                                    int depth, std::vector<Pending>& pending, SceneObject*& contextRoot) {
    const json& node = *static_cast<const json*>(nodePtr);
    Engine& engine = Engine::Current();
    // Where a node that cannot be built would have gone, for its message: put together only then, as
    // a brush makes a piece every frame.
    auto where = [parent] { return parent ? parent->Path() + "/?" : std::string("?"); };
    if (!node.is_object()) {
        Report(file, &node, "", where(), "", "an object must be a JSON object");
        return nullptr;
    }
    if (depth > kMaxDepth) {
        Report(file, &node, "template", where(), "template",
               "objects nest too deep (a template placing itself?)");
        return nullptr;
    }
    if (objectCount_ >= kMaxObjects) {
        // Told once, however many nodes are left. The flag also ends the loops over children and
        // over the scene's objects.
        if (!tooMany_)
            Report(file, &node, "", where(), "",
                   "more than " + std::to_string(kMaxObjects) +
                       " objects in one scene or template (templates placing each other?)");
        tooMany_ = true;
        return nullptr;
    }

    SceneObject* obj = nullptr;
    SceneObject* base = contextRoot;  // where this node's own references start
    if (node.contains("template")) {
        std::string tname = node["template"].is_string() ? node["template"].get<std::string>() : "";
        std::string rel, why;
        if (!TemplateFile(tname, rel, why)) {
            Report(file, &node, "template", where(), "template", why);
            return nullptr;
        }
        const Parsed* t = Parse(rel);
        if (!t || !t->doc.Root().is_object() || !t->doc.Root().contains("root")) {
            Report(file, &node, "template", where(), "template",
                   "template \"" + Shown(tname) + "\" cannot be used");
            return nullptr;
        }
        // A variable of its own, so that paths in the placed template start at that template's
        // root and not at the root of the file placing it.
        SceneObject* tmplRoot = nullptr;
        const json* edits = node.contains("edits") ? &node["edits"] : nullptr;
        if (edits && !edits->is_object()) {
            Report(file, &node, "edits", where(), "edits", "expected an object of paths in the template");
            edits = nullptr;
        }
        // Pushed even when there are no edits, so that the last entry belongs to the innermost
        // placement and a template inside this one does not pick up edits meant for its
        // surroundings.
        edits_.push_back({edits, rel, file, contextRoot, nullptr, {}});
        obj = BuildNode(&t->doc.Root()["root"], parent, rel, depth + 1, pending, tmplRoot);
        // Taken off before this node's own keys are applied below, so that they are handled under
        // the enclosing placement again. The scope is moved out first because its applied paths
        // are still needed.
        EditScope scope = std::move(edits_.back());
        edits_.pop_back();
        if (!obj) return nullptr;
        if (edits) {
            for (auto it = edits->begin(); it != edits->end(); ++it) {
                // A path that matched no object is most likely misspelled or out of date, and
                // would otherwise have no effect without a word.
                if (!scope.applied.contains(it.key()))
                    Report(file, edits, it.key(), obj->Path(), "edits",
                           "no object \"" + Shown(it.key()) + "\" in template \"" + Shown(tname) + "\"");
            }
        }
    } else {
        std::string name =
            node.contains("name") && node["name"].is_string() ? node["name"].get<std::string>() : "";
        if (name.empty()) {
            Report(file, &node, "name", where(), "name", "every object needs a non-empty \"name\"");
            name = "Object";
        }
        if (name.find('/') != std::string::npos) {
            Report(file, &node, "name", where(), "name", "an object name cannot contain '/'");
        }
        obj = engine.CreateObject(name, parent);
        if (recording_) recording_->Created(obj, parent);
        ++objectCount_;
        // The first object created from the template's file is its root, from which the paths of
        // the edits are counted.
        if (!edits_.empty() && edits_.back().file == file && !edits_.back().root) edits_.back().root = obj;
        if (!contextRoot && file.rfind("templates/", 0) == 0) contextRoot = obj;
        // Set again now that the object exists: for the root of a template contextRoot was still
        // null when base was first taken.
        base = file.rfind("templates/", 0) == 0 ? contextRoot : nullptr;
    }
    {
        // For a placed template the inner call has stored the place in the template's file. This
        // replaces it with the place of the node that placed it.
        Origin& o = origins_[obj];
        o.file = file;
        parsed_[file]->doc.Locate(node, "", o.line, o.column);
    }

    ApplyKeys(obj, &node, file, depth, pending, contextRoot, base,
              node.contains("template") ? Keys::Placed : Keys::Object);
    // An edit the file placing this template gives for this object of it.
    if (!edits_.empty() && edits_.back().edits && edits_.back().file == file && edits_.back().root &&
        obj != edits_.back().root) {
        // The path leaves out the template's root: a Label in a Card under the root is
        // "Card/Label". The root itself is changed by the keys of the placing node. The edit comes
        // after the object's own keys, so its values replace the template's, and its references
        // start from the placing file. Objects inside a further template are built under a scope
        // of their own and are not reached from here.
        EditScope& scope = edits_.back();
        std::string path = obj->name;
        for (const SceneObject* up = obj->parent(); up && up != scope.root; up = up->parent())
            path = up->name + "/" + path;
        const json& edits = *static_cast<const json*>(scope.edits);
        if (auto it = edits.find(path); it != edits.end()) {
            scope.applied.insert(path);
            SceneObject* placing = scope.placingRoot;
            const bool inTemplate = scope.placingFile.rfind("templates/", 0) == 0;
            if (!it->is_object())
                Report(scope.placingFile, &edits, path, obj->Path(), "edits",
                       "an edit must be a JSON object");
            else
                ApplyKeys(obj, &*it, scope.placingFile, depth, pending, placing,
                          inTemplate ? placing : nullptr, Keys::Edit);
        }
    }
    return obj;
}

// Applies the keys of one node to an object that exists already: one just created, the root a
// template made, or one named by an edit. Components are queued before the children are built, so
// a parent's fields are set before those of its children. "active" comes last, when components and
// children are in place.
void SceneLoader::ApplyKeys(SceneObject* obj, const void* nodePtr, const std::string& file, int depth,
                            std::vector<Pending>& pending, SceneObject*& contextRoot, SceneObject* base,
                            Keys keys) {
    const json& node = *static_cast<const json*>(nodePtr);
    static const char* kKeys[] = {"tag",      "active", "position", "scale", "components",
                                  "children", "name",   "template", "edits"};
    // An edit changes an object the template makes: it neither names nor places one.
    const size_t knownKeys = keys == Keys::Edit ? 6 : keys == Keys::Object ? 7 : 9;
    for (auto it = node.begin(); it != node.end(); ++it) {
        bool known = false;
        for (size_t k = 0; k < knownKeys; ++k) known = known || it.key() == kKeys[k];
        if (!known) Report(file, &node, it.key(), obj->Path(), it.key(), "unknown object key");
    }
    // On a placed template this replaces the name its root has in the template's file.
    if (keys != Keys::Edit && node.contains("name") && node["name"].is_string()) {
        obj->name = node["name"].get<std::string>();
        if (recording_) recording_->Named(obj);
    }
    if (node.contains("tag")) {
        if (node["tag"].is_string()) {
            obj->tag = node["tag"].get<std::string>();
            if (recording_) recording_->Tagged(obj);
        } else
            Report(file, &node, "tag", obj->Path(), "tag", "expected a string");
    }
    auto vec = [&](const char* key, Vec3 fallback) -> Vec3 {
        const json& v = node[key];
        if (!v.is_array() || v.size() < 2 || v.size() > 3 || !v[0].is_number() || !v[1].is_number() ||
            (v.size() == 3 && !v[2].is_number())) {
            Report(file, &node, key, obj->Path(), key, "expected [x, y] or [x, y, z]");
            return fallback;
        }
        // Without a third number z comes from the fallback: a position of [3, 4] gives z 0, a
        // scale of [2, 2] gives z 1.
        return {v[0].get<float>(), v[1].get<float>(), v.size() == 3 ? v[2].get<float>() : fallback.z};
    };
    if (node.contains("position")) {
        const Vec3 position = vec("position", {0, 0, 0});
        obj->SetLocalPosition(position);
        if (recording_) recording_->Placed(obj, position);
    }
    if (node.contains("scale")) {
        // A scale beyond this makes one picture cover thousands of screens.
        constexpr float kMaxScale = 1000;
        Vec3 scale = vec("scale", {1, 1, 1});
        if (std::fabs(scale.x) > kMaxScale || std::fabs(scale.y) > kMaxScale ||
            std::fabs(scale.z) > kMaxScale) {
            Report(file, &node, "scale", obj->Path(), "scale", "scale out of range (the limit is ±1000)");
            // The whole scale is replaced, not cut to the limit: [2000, 2] becomes 1, 1, 1.
            scale = {1, 1, 1};
        }
        obj->SetLocalScale(scale);
        if (recording_) recording_->Scaled(obj, scale);
    }

    if (node.contains("components")) {
        const json& comps = node["components"];
        if (!comps.is_array()) {
            Report(file, &node, "components", obj->Path(), "components", "expected an array");
        } else {
            for (const auto& c : comps) {
                std::string type = c.is_object() && c.contains("type") && c["type"].is_string()
                                       ? c["type"].get<std::string>()
                                       : "";
                const TypeInfo* info = Registry::Find(type);
                if (!info) {
                    // An entry that is no object has no key to point at, so the place of the array
                    // is given.
                    Report(file, c.is_object() ? &c : &comps, c.is_object() ? "type" : "", obj->Path(),
                           "components",
                           type.empty() ? "a component needs a \"type\""
                                        : "no component class \"" + Shown(type) + "\"");
                    continue;
                }
                // Placed or edited, a component of a class the object has sets that one's fields.
                Component* comp = nullptr;
                // Type records are compared by address, so only the very same class matches,
                // unlike isInstance. A plain object skips the search, so each of its entries adds
                // a component.
                if (keys != Keys::Object) {
                    for (const auto& has : obj->components())
                        if (!comp && &has->Type() == info) comp = has.get();
                }
                if (!comp) {
                    comp = obj->AddComponent(info->create());
                    if (recording_) recording_->Added(obj, comp, info);
                }
                // Entries of a placement or an edit come after the template's own in the queue. If
                // the template gives a field 1 and the placement gives it 2, ApplyFields sets 1
                // and then 2.
                pending.push_back({comp, &c, file, base});
            }
        }
    }
    if (node.contains("children")) {
        const json& kids = node["children"];
        if (!kids.is_array()) {
            Report(file, &node, "children", obj->Path(), "children", "expected an array");
        } else {
            std::vector<std::pair<SceneObject*, const void*>> built;
            for (const auto& k : kids) {
                if (SceneObject* child = BuildNode(&k, obj, file, depth + 1, pending, contextRoot))
                    built.emplace_back(child, &k);
                if (tooMany_) break;
            }
            CheckSiblingNames(built, file);
        }
    }
    if (node.contains("active")) {
        if (node["active"].is_boolean()) {
            obj->SetActive(node["active"].get<bool>());
            if (recording_) recording_->Activated(obj, node["active"].get<bool>());
        } else
            Report(file, &node, "active", obj->Path(), "active", "expected true or false");
    }
}

void SceneLoader::CheckSiblingNames(const std::vector<std::pair<SceneObject*, const void*>>& built,
                                    const std::string& file) {
    // Paths name objects, so two siblings with one name would make one of them unreachable.
    std::set<std::string_view> seen;
    for (const auto& [child, node] : built) {
        // The first object with a name passes, and each later one is reported at its own node. The
        // set holds views of the objects' names, so these must not change during the loop.
        if (!seen.insert(child->name).second)
            Report(file, node, "name", child->Path(), "name",
                   "another object beside it has the same name \"" + Shown(child->name) + "\"");
    }
}

// Needs the finished tree, since fields may refer to any object in it. It follows the order of the
// queue, so for one component a later entry replaces the values of an earlier one. A field that is
// unknown or has a bad "enabled" value is reported and skipped, and the others are still set.
void SceneLoader::ApplyFields(std::vector<Pending>& pending) {
    for (const Pending& p : pending) {
        const TypeInfo& type = p.component->Type();
        for (auto it = p.fields->begin(); it != p.fields->end(); ++it) {
            const std::string& key = it.key();
            if (key == "type") continue;
            std::string label = type.name + "." + Shown(key);
            // Handled apart from the type's own fields, through SetEnabled.
            if (key == "enabled") {
                if (it->is_boolean()) {
                    p.component->SetEnabled(it->get<bool>());
                    if (recording_) recording_->Enabled(p.component, it->get<bool>());
                } else
                    Report(p.file, p.fields, key, p.component->object()->Path(), label,
                           "expected true or false");
                continue;
            }
            const FieldInfo* f = type.Field(key);
            if (!f) {
                Report(p.file, p.fields, key, p.component->object()->Path(), label, "no such field");
                continue;
            }
            Source src(*this, *it, p, label, *p.fields, key);
            f->set(*p.component, src);
            // Recorded even if the setter reported a problem, as Instantiate keeps no plan from a
            // build with errors.
            if (recording_) recording_->Field(p.component, f, *it, p.base);
        }
    }
}

// The engine that is to hold the scene must be current. False is returned only before the first
// object is made, so a caller that gets it has no half-built scene to remove.
bool SceneLoader::BuildScene(const std::string& name) {
    errors_.clear();
    // Keyed by object address, which a new object may share with one of the earlier scene. Build
    // leaves the table alone, because its objects join a scene that goes on.
    origins_.clear();
    objectCount_ = 0;
    tooMany_ = false;
    std::string rel = "scenes/" + name + ".json";
    const Parsed* p = Parse(rel);
    if (!p) return false;
    const json& doc = p->doc.Root();
    if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array()) {
        Report(rel, &doc, "objects", "", "objects", "a scene needs an \"objects\" array");
        return false;
    }
    std::vector<Pending> pending;
    std::vector<std::pair<SceneObject*, const void*>> built;
    for (const auto& node : doc["objects"]) {
        // A fresh null for each object: a scene has no template root, so its paths start from the
        // scene's roots.
        SceneObject* none = nullptr;
        if (SceneObject* made = BuildNode(&node, nullptr, rel, 0, pending, none))
            built.emplace_back(made, &node);
        if (tooMany_) break;
    }
    CheckSiblingNames(built, rel);
    ApplyFields(pending);
    // The scene before this one is gone: what only it drew goes with it, back to the system.
    if (assets_.ReleaseUnusedPictures() > 0) HandFreedMemoryBack();
    // A scene with broken parts still plays (missing pictures show as placeholders); the errors are
    // in the log and in Errors() for the content check.
    return true;
}

// Tells only whether the file can be read and parsed. The "objects" array is looked at by
// BuildScene, which then finds the document already in parsed_.
bool SceneLoader::CanBuild(const std::string& name) {
    errors_.clear();
    return Parse("scenes/" + name + ".json") != nullptr;
}

// An entry in plans_ has three states. None yet means a first build, which is recorded; a plan is
// replayed without walking the JSON here; a null entry marks a template whose first build gave no
// usable plan, so each call builds it in full.
SceneObject* SceneLoader::Instantiate(const TemplateAsset& tmpl, SceneObject* parent) {
    errors_.clear();
    auto known = plans_.find(tmpl.name);
    if (known != plans_.end()) {
        if (known->second) return Replay(*known->second, parent);
        return Build(tmpl, parent, nullptr);
    }
    auto plan = std::make_unique<TemplatePlan>();
    SceneObject* made = Build(tmpl, parent, plan.get());
    // Any report during the build, or a refusal by Finish, stores null in place of the plan. The
    // object just made is returned either way.
    const bool ready = made && errors_.empty() && plan->Finish();
    plans_.emplace(tmpl.name, ready ? std::move(plan) : nullptr);
    return made;
}

// The full way from JSON to objects. The limit on objects is counted afresh for each call, so it
// holds for one instantiation and not for all of them together.
SceneObject* SceneLoader::Build(const TemplateAsset& tmpl, SceneObject* parent, TemplatePlan* plan) {
    errors_.clear();
    objectCount_ = 0;
    tooMany_ = false;
    std::string rel, why;
    if (!TemplateFile(tmpl.name, rel, why)) {
        Report({tmpl.name, 0, 0, "", "template", why});
        return nullptr;
    }
    const Parsed* p = Parse(rel);
    if (!p || !p->doc.Root().is_object() || !p->doc.Root().contains("root")) {
        // Reported only for a file that did parse, as Parse itself reports one that did not.
        if (p) Report(rel, &p->doc.Root(), "", "", "root", "a template needs a \"root\" object");
        return nullptr;
    }
    // The list of fields to set is kept from one instantiation to the next.
    std::vector<Pending> pending;
    // Takes over the memory of the kept list and leaves spare_ empty, so nothing else can write to
    // the list in use. The second swap gives the memory back.
    pending.swap(spare_);
    pending.clear();
    SceneObject* root = nullptr;
    recording_ = plan;
    if (plan) plan->file = rel;
    SceneObject* made = BuildNode(&p->doc.Root()["root"], parent, rel, 0, pending, root);
    ApplyFields(pending);
    // Recording spans both passes and must end here, since the plan belongs to the caller and may
    // be gone soon after.
    recording_ = nullptr;
    spare_.swap(pending);
    return made;
}

}  // namespace vel
