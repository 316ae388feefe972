#pragma once

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/SceneObject.h"

namespace vel {

// A template made ready to copy: the steps the scene loader took to build it the first time (objects
// made, named, placed, components added) and the field values it set, with object paths turned into
// the index of the object they name and names of classes and operations into their registry entries.
// Instantiating it again replays the steps: no JSON walked, no text put together, nothing looked up
// by name. Recorded only from a build that reported no problem, so a replay reports none either.
class TemplatePlan {
  public:
    using json = nlohmann::json;

    // One value of a field, as the JSON held it, with what a field may ask of it resolved.
    struct Value {
        enum class Kind { Null, Bool, Number, String, Array, Other } kind = Kind::Null;
        bool boolean = false;
        double number = 0;
        std::string text;
        std::vector<Value> items;
        int object = -1;  // a string naming an object of the template: its index
        // A string naming an asset: found when first asked for and kept.
        mutable std::shared_ptr<Asset> asset;
        mutable int assetKind = -1;
        // An array of event bindings (a field of the event kind).
        struct Bind {
            int target = -1;
            const TypeInfo* type = nullptr;
            const OpInfo* op = nullptr;
            ArgValue arg;
            int argObject = -1;  // an operation taking an object: its index
            std::string suffix;  // ":Class.Op" of the binding's description
        };
        std::vector<Bind> bindings;
    };

    struct Step {
        enum class Kind { Create, Name, Tag, Position, Scale, AddComponent, Active } kind;
        int object = 0;  // the object it acts on; for Create, its parent (-1: the instantiation's)
        std::string text;
        Vec3 vec{};
        bool flag = false;
        const TypeInfo* type = nullptr;
    };

    struct FieldSet {
        int component = 0;
        const FieldInfo* field = nullptr;  // null: the component's "enabled"
        bool enabled = false;
        Value value;
    };

    // Recording, while the loader builds the template the first time.
    void Created(SceneObject* made, SceneObject* parent);
    void Named(SceneObject* o) { Add(Step::Kind::Name, o).text = o->name; }
    void Tagged(SceneObject* o) { Add(Step::Kind::Tag, o).text = o->tag; }
    void Placed(SceneObject* o, Vec3 v) { Add(Step::Kind::Position, o).vec = v; }
    void Scaled(SceneObject* o, Vec3 v) { Add(Step::Kind::Scale, o).vec = v; }
    void Activated(SceneObject* o, bool on) { Add(Step::Kind::Active, o).flag = on; }
    void Added(SceneObject* o, Component* c, const TypeInfo* type);
    void Enabled(Component* c, bool on);
    // A field set from `value`, its object paths starting at `base` (null: the scene's roots, which a
    // replay cannot follow, so the template is not made ready).
    void Field(Component* c, const FieldInfo* field, const json& value, SceneObject* base);

    // Resolves the recorded values against the objects the build made; false when the template
    // cannot be replayed faithfully.
    bool Finish();

    std::string file;  // the template file, as messages name it

    const std::vector<Step>& Steps() const { return steps_; }
    const std::vector<FieldSet>& Fields() const { return fields_; }
    size_t ObjectCount() const { return objectCount_; }
    size_t ComponentCount() const { return componentCount_; }

  private:
    Step& Add(Step::Kind kind, SceneObject* o);
    int IndexOf(const SceneObject* o) const;
    int IndexOf(const Component* c) const;
    // Where a recorded value's paths start: the template's root and the object holding the field.
    struct Where {
        SceneObject* base;
        const SceneObject* holder;
    };
    bool Convert(const json& in, const Where& at, bool event, Value& out) const;
    bool ConvertBinding(const json& b, const Where& at, Value::Bind& out) const;
    int ObjectAt(const Where& at, const std::string& path) const;

    std::vector<Step> steps_;
    std::vector<FieldSet> fields_;
    struct RawField {
        const json* value;
        SceneObject* base;
        const SceneObject* holder;
    };
    std::vector<RawField> raw_;  // the recorded values, until Finish
    // The first build's objects and components, in the order made: replays index into theirs.
    std::vector<SceneObject*> made_;
    std::vector<Component*> components_;
    size_t objectCount_ = 0, componentCount_ = 0;
    bool replayable_ = true;
};

}  // namespace vel
