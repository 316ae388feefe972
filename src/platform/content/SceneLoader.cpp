#include "platform/content/SceneLoader.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/core/Log.h"

namespace vel {

using json = nlohmann::json;

namespace {
constexpr int kMaxDepth = 64;  // guards against a template that places itself

bool ReadFile(const std::filesystem::path& p, std::string& out) {
    std::ifstream in(p, std::ios::binary);
    if (!in) return false;
    std::ostringstream s;
    s << in.rdbuf();
    out = s.str();
    return true;
}

void LineColumn(const std::string& text, size_t byte, int& line, int& col) {
    line = 1;
    col = 1;
    for (size_t i = 0; i < byte && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            col = 1;
        } else {
            ++col;
        }
    }
}

// Template names may be given with or without folder and extension: "ItemButton",
// "templates/ItemButton.json".
std::string TemplatePath(std::string name) {
    if (name.rfind("templates/", 0) != 0) name = "templates/" + name;
    if (name.size() < 5 || name.compare(name.size() - 5, 5, ".json") != 0) name += ".json";
    return name;
}
}  // namespace

std::string ContentError::Format() const {
    std::string s = file;
    if (line > 0) s += ":" + std::to_string(line) + ":" + std::to_string(column);
    if (!objectPath.empty()) s += ": " + objectPath;
    if (!field.empty()) s += ": " + field;
    return s + ": " + message;
}

struct SceneLoader::Parsed {
    json doc;
    bool ok = false;
};

// A component waiting for its fields: set after the whole tree exists, so references resolve.
struct SceneLoader::Pending {
    Component* component;
    const json* fields;
    std::string file;
    SceneObject* base;  // template root the paths start from; nullptr: the scene's roots
};

// One field value of a scene file, as the registry's codecs read it.
class SceneLoader::Source : public FieldSource {
  public:
    Source(SceneLoader& loader, const json& value, const Pending& where, std::string field)
        : loader_(loader), value_(value), where_(where), field_(std::move(field)) {}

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
    std::unique_ptr<FieldSource> At(size_t i) const override {
        return std::make_unique<Source>(loader_, value_.at(i), where_,
                                        field_ + "[" + std::to_string(i) + "]");
    }

    SceneObject* Find(const std::string& path) const {
        if (where_.base) {
            if (path.empty() || path == ".") return where_.base;
            return where_.base->Find(path);
        }
        return Engine::Current().Find(path);
    }

    SceneObject* ResolveObject() const override {
        if (value_.is_null()) return nullptr;
        if (!value_.is_string()) {
            Fail("expected an object path");
            return nullptr;
        }
        std::string path = value_.get<std::string>();
        SceneObject* o = Find(path);
        if (!o) Fail("no object at path \"" + path + "\"");
        return o;
    }

    Component* ResolveComponent(const TypeInfo& type) const override {
        SceneObject* o = ResolveObject();
        if (!o) return nullptr;
        for (const auto& c : o->components()) {
            if (type.isInstance(c.get())) return c.get();
        }
        Fail("object \"" + o->Path() + "\" has no " + type.name);
        return nullptr;
    }

    std::shared_ptr<Asset> ResolveAsset(AssetKind kind) const override {
        if (value_.is_null()) return nullptr;
        if (!value_.is_string()) {
            Fail(std::string("expected a ") + AssetKindName(kind) + " path");
            return nullptr;
        }
        std::string name = value_.get<std::string>();
        if (kind == AssetKind::Template) {
            std::string rel = TemplatePath(name);
            if (!loader_.Parse(rel)) {
                Fail("template \"" + name + "\" cannot be loaded");
                return nullptr;
            }
            auto t = std::make_shared<TemplateAsset>();
            t->name = rel;
            return t;
        }
        std::string error;
        auto asset = loader_.assets_.Get(kind, name, error);
        if (!error.empty()) Fail(error);
        return asset;
    }

    bool ResolveEvent(Event& event) const override {
        if (!value_.is_array()) {
            Fail("expected an array of bindings");
            return false;
        }
        event.bindings.clear();
        bool ok = true;
        for (size_t i = 0; i < value_.size(); ++i) {
            const json& b = value_[i];
            Source at(loader_, b, where_, field_ + "[" + std::to_string(i) + "]");
            if (!b.is_object() || !b.contains("target") || !b.contains("component") || !b.contains("op")) {
                at.Fail("a binding needs \"target\", \"component\" and \"op\"");
                ok = false;
                continue;
            }
            Binding binding;
            Source target(loader_, b["target"], where_, at.field_ + ".target");
            binding.target = target.ResolveObject();
            std::string comp = b["component"].is_string() ? b["component"].get<std::string>() : "";
            std::string op = b["op"].is_string() ? b["op"].get<std::string>() : "";
            binding.type = Registry::Find(comp);
            if (!binding.type) {
                at.Fail("no component class \"" + comp + "\"");
                ok = false;
                continue;
            }
            binding.op = binding.type->Op(op);
            if (!binding.op) {
                at.Fail("no operation \"" + op + "\" on " + comp);
                ok = false;
                continue;
            }
            if (binding.target) {
                bool has = false;
                for (const auto& c : binding.target->components())
                    has = has || binding.type->isInstance(c.get());
                if (!has) {
                    at.Fail("target \"" + binding.target->Path() + "\" has no " + comp);
                    ok = false;
                }
            } else {
                ok = false;
            }
            if (!ReadArg(b, *binding.op, binding.arg, at)) {
                ok = false;
                continue;
            }
            binding.description =
                (binding.target ? binding.target->Path() : std::string("?")) + ":" + comp + "." + op;
            event.bindings.push_back(std::move(binding));
        }
        return ok;
    }

    void Fail(std::string_view message) const override {
        loader_.Report({where_.file, 0, 0, where_.component->object()->Path(), field_, std::string(message)});
    }

  private:
    bool ReadArg(const json& b, const OpInfo& op, ArgValue& out, const Source& at) const {
        bool has = b.contains("arg");
        const json& a = has ? b["arg"] : b;
        auto wrong = [&] {
            at.Fail("operation \"" + op.name + "\" takes " + ArgKindName(op.arg));
            return false;
        };
        switch (op.arg) {
            case ArgKind::None:
                if (has && !b["arg"].is_null()) return wrong();
                return true;
            case ArgKind::Int:
                if (!has || !a.is_number_integer()) return wrong();
                out = a.get<int>();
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
                Source arg(loader_, a, where_, at.field_ + ".arg");
                SceneObject* o = arg.ResolveObject();
                if (!o) return false;
                out = Ref<SceneObject>(o);
                return true;
            }
        }
        return false;
    }

    SceneLoader& loader_;
    const json& value_;
    const Pending& where_;
    std::string field_;
};

SceneLoader::SceneLoader(std::filesystem::path contentRoot, AssetStore& assets)
    : root_(std::move(contentRoot)), assets_(assets) {}

SceneLoader::~SceneLoader() = default;

void SceneLoader::Report(ContentError e) {
    Log::Error(e.Format());
    errors_.push_back(std::move(e));
}

const SceneLoader::Parsed* SceneLoader::Parse(const std::string& rel) {
    if (auto it = parsed_.find(rel); it != parsed_.end()) return it->second->ok ? it->second.get() : nullptr;
    auto p = std::make_unique<Parsed>();
    std::string text;
    if (!ReadFile(root_ / rel, text)) {
        Report({rel, 0, 0, "", "", "cannot read the file"});
    } else {
        try {
            p->doc = json::parse(text, nullptr, true, /*ignore_comments=*/true);
            p->ok = true;
        } catch (const json::parse_error& e) {
            ContentError err{rel, 0, 0, "", "", e.what()};
            LineColumn(text, e.byte > 0 ? e.byte - 1 : 0, err.line, err.column);
            // nlohmann's message repeats its own position; keep the part after it.
            std::string msg = e.what();
            if (auto at = msg.find("syntax error"); at != std::string::npos) msg = msg.substr(at);
            err.message = msg;
            Report(err);
        }
    }
    const Parsed* out = p->ok ? p.get() : nullptr;
    parsed_[rel] = std::move(p);
    return out;
}

bool SceneLoader::LoadBuild(std::vector<std::string>& scenes) {
    errors_.clear();
    const Parsed* p = Parse("build.json");
    if (!p) return false;
    const json& doc = p->doc;
    if (!doc.is_object() || !doc.contains("scenes") || !doc["scenes"].is_array() || doc["scenes"].empty()) {
        Report({"build.json", 0, 0, "", "scenes", "expected a non-empty array of scene names"});
        return false;
    }
    scenes.clear();
    for (const auto& s : doc["scenes"]) {
        if (!s.is_string() || s.get<std::string>().empty()) {
            Report({"build.json", 0, 0, "", "scenes", "every scene name must be a non-empty string"});
            return false;
        }
        scenes.push_back(s.get<std::string>());
    }
    return true;
}

SceneObject* SceneLoader::BuildNode(const void* nodePtr, SceneObject* parent, const std::string& file,
                                    int depth, std::vector<Pending>& pending, SceneObject*& contextRoot) {
    const json& node = *static_cast<const json*>(nodePtr);
    Engine& engine = Engine::Current();
    std::string where = parent ? parent->Path() + "/?" : "?";
    if (!node.is_object()) {
        Report({file, 0, 0, where, "", "an object must be a JSON object"});
        return nullptr;
    }
    if (depth > kMaxDepth) {
        Report({file, 0, 0, where, "template", "objects nest too deep (a template placing itself?)"});
        return nullptr;
    }

    SceneObject* obj = nullptr;
    SceneObject* base = contextRoot;  // where this node's own references start
    if (node.contains("template")) {
        std::string tname = node["template"].is_string() ? node["template"].get<std::string>() : "";
        std::string rel = TemplatePath(tname);
        const Parsed* t = Parse(rel);
        if (!t || !t->doc.is_object() || !t->doc.contains("root")) {
            Report({file, 0, 0, where, "template", "template \"" + tname + "\" cannot be used"});
            return nullptr;
        }
        SceneObject* tmplRoot = nullptr;
        obj = BuildNode(&t->doc["root"], parent, rel, depth + 1, pending, tmplRoot);
        if (!obj) return nullptr;
    } else {
        std::string name =
            node.contains("name") && node["name"].is_string() ? node["name"].get<std::string>() : "";
        if (name.empty()) {
            Report({file, 0, 0, where, "name", "every object needs a non-empty \"name\""});
            name = "Object";
        }
        if (name.find('/') != std::string::npos) {
            Report({file, 0, 0, where, "name", "an object name cannot contain '/'"});
        }
        obj = engine.CreateObject(name, parent);
        if (!contextRoot && file.rfind("templates/", 0) == 0) contextRoot = obj;
        base = file.rfind("templates/", 0) == 0 ? contextRoot : nullptr;
    }

    static const char* kKeys[] = {"name",  "tag",        "active",   "position",
                                  "scale", "components", "children", "template"};
    for (auto it = node.begin(); it != node.end(); ++it) {
        bool known = false;
        for (const char* k : kKeys) known = known || it.key() == k;
        if (!known) Report({file, 0, 0, obj->Path(), it.key(), "unknown object key"});
    }
    if (node.contains("name") && node["name"].is_string()) obj->name = node["name"].get<std::string>();
    if (node.contains("tag")) {
        if (node["tag"].is_string())
            obj->tag = node["tag"].get<std::string>();
        else
            Report({file, 0, 0, obj->Path(), "tag", "expected a string"});
    }
    auto vec = [&](const char* key, Vec3 fallback) -> Vec3 {
        const json& v = node[key];
        if (!v.is_array() || v.size() < 2 || v.size() > 3 || !v[0].is_number() || !v[1].is_number() ||
            (v.size() == 3 && !v[2].is_number())) {
            Report({file, 0, 0, obj->Path(), key, "expected [x, y] or [x, y, z]"});
            return fallback;
        }
        return {v[0].get<float>(), v[1].get<float>(), v.size() == 3 ? v[2].get<float>() : fallback.z};
    };
    if (node.contains("position")) obj->SetLocalPosition(vec("position", {0, 0, 0}));
    if (node.contains("scale")) obj->SetLocalScale(vec("scale", {1, 1, 1}));

    if (node.contains("components")) {
        const json& comps = node["components"];
        if (!comps.is_array()) {
            Report({file, 0, 0, obj->Path(), "components", "expected an array"});
        } else {
            for (const auto& c : comps) {
                std::string type = c.is_object() && c.contains("type") && c["type"].is_string()
                                       ? c["type"].get<std::string>()
                                       : "";
                const TypeInfo* info = Registry::Find(type);
                if (!info) {
                    Report({file, 0, 0, obj->Path(), "components",
                            type.empty() ? "a component needs a \"type\""
                                         : "no component class \"" + type + "\""});
                    continue;
                }
                Component* comp = obj->AddComponent(info->create());
                pending.push_back({comp, &c, file, base});
            }
        }
    }
    if (node.contains("children")) {
        const json& kids = node["children"];
        if (!kids.is_array()) {
            Report({file, 0, 0, obj->Path(), "children", "expected an array"});
        } else {
            for (const auto& k : kids) BuildNode(&k, obj, file, depth + 1, pending, contextRoot);
        }
    }
    if (node.contains("active")) {
        if (node["active"].is_boolean())
            obj->SetActive(node["active"].get<bool>());
        else
            Report({file, 0, 0, obj->Path(), "active", "expected true or false"});
    }
    return obj;
}

void SceneLoader::ApplyFields(std::vector<Pending>& pending) {
    for (const Pending& p : pending) {
        const TypeInfo& type = p.component->Type();
        for (auto it = p.fields->begin(); it != p.fields->end(); ++it) {
            const std::string& key = it.key();
            if (key == "type") continue;
            std::string label = type.name + "." + key;
            if (key == "enabled") {
                if (it->is_boolean())
                    p.component->SetEnabled(it->get<bool>());
                else
                    Report({p.file, 0, 0, p.component->object()->Path(), label, "expected true or false"});
                continue;
            }
            const FieldInfo* f = type.Field(key);
            if (!f) {
                Report({p.file, 0, 0, p.component->object()->Path(), label, "no such field"});
                continue;
            }
            Source src(*this, *it, p, label);
            f->set(*p.component, src);
        }
    }
}

bool SceneLoader::BuildScene(const std::string& name) {
    errors_.clear();
    std::string rel = "scenes/" + name + ".json";
    const Parsed* p = Parse(rel);
    if (!p) return false;
    if (!p->doc.is_object() || !p->doc.contains("objects") || !p->doc["objects"].is_array()) {
        Report({rel, 0, 0, "", "objects", "a scene needs an \"objects\" array"});
        return false;
    }
    std::vector<Pending> pending;
    for (const auto& node : p->doc["objects"]) {
        SceneObject* none = nullptr;
        BuildNode(&node, nullptr, rel, 0, pending, none);
    }
    ApplyFields(pending);
    // A scene with broken parts still plays (missing pictures show as placeholders); the errors are
    // in the log and in Errors() for the content check.
    return true;
}

SceneObject* SceneLoader::Instantiate(const TemplateAsset& tmpl, SceneObject* parent) {
    errors_.clear();
    const Parsed* p = Parse(TemplatePath(tmpl.name));
    if (!p || !p->doc.is_object() || !p->doc.contains("root")) {
        if (p) Report({tmpl.name, 0, 0, "", "root", "a template needs a \"root\" object"});
        return nullptr;
    }
    std::vector<Pending> pending;
    SceneObject* root = nullptr;
    SceneObject* made = BuildNode(&p->doc["root"], parent, TemplatePath(tmpl.name), 0, pending, root);
    ApplyFields(pending);
    return made;
}

}  // namespace vel
