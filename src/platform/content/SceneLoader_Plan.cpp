// Instantiating a template from its plan: the steps of its first build replayed, its field values read
// from the plan's resolved form.

#include "platform/content/SceneLoader.h"

namespace vel {

// A field value of a plan, as the registry's codecs read it; objects are the replay's own.
class SceneLoader::PlanSource : public FieldSource {
  public:
    using Value = TemplatePlan::Value;
    // Holds only references, so it must not outlive the plan value, component or field it was made
    // from. Replay makes one on its stack for each field.
    PlanSource(SceneLoader& loader, const Value& value, const Component& component, const FieldInfo& field)
        : loader_(loader), value_(value), component_(component), field_(field) {}

    std::optional<double> Number() const override {
        if (value_.kind == Value::Kind::Number) return value_.number;
        return std::nullopt;
    }
    std::optional<bool> Bool() const override {
        if (value_.kind == Value::Kind::Bool) return value_.boolean;
        return std::nullopt;
    }
    std::optional<std::string> String() const override {
        if (value_.kind == Value::Kind::String) return value_.text;
        return std::nullopt;
    }
    bool IsArray() const override { return value_.kind == Value::Kind::Array; }
    size_t Size() const override { return value_.items.size(); }
    // Elements carry the same component and field as the whole array, so a failure inside an
    // element is reported under the field's name. An index past the end throws std::out_of_range.
    std::unique_ptr<FieldSource> At(size_t i) const override {
        return std::make_unique<PlanSource>(loader_, value_.items.at(i), component_, field_);
    }

    SceneObject* ResolveObject() const override {
        if (value_.kind == Value::Kind::Null) return nullptr;
        // The index is -1 unless the value is a string that named one of the template's objects
        // when the plan was finished. The kind then only selects the message: a string shows its
        // path, anything else is the wrong type.
        if (value_.object < 0) {
            Fail(value_.kind == Value::Kind::String ? "no object at path \"" + value_.text + "\""
                                                    : "expected an object path");
            return nullptr;
        }
        // Indexes count objects in the order the first build made them. Replay fills this list in
        // the same order, and completes it before any field is set, so a field may name an object
        // made after its own component.
        return loader_.replayObjects_[static_cast<size_t>(value_.object)];
    }

    Component* ResolveComponent(const TypeInfo& type) const override {
        SceneObject* o = ResolveObject();
        if (!o) return nullptr;
        // When several components match, the first in the object's list is taken.
        for (const auto& c : o->components())
            if (type.isInstance(c.get())) return c.get();
        Fail("object \"" + o->Path() + "\" has no " + type.name);
        return nullptr;
    }

    std::shared_ptr<Asset> ResolveAsset(AssetKind kind) const override {
        if (value_.kind == Value::Kind::Null) return nullptr;
        if (value_.kind != Value::Kind::String) {
            Fail(std::string("expected a ") + AssetKindName(kind) + " path");
            return nullptr;
        }
        // The resolved asset is kept in the plan value itself, so later replays of the template
        // share the pointer without a lookup. assetKind starts at -1, which matches no kind, so
        // the first request always goes through LookupAsset.
        if (value_.assetKind == static_cast<int>(kind)) return value_.asset;
        std::string error;
        auto asset = loader_.LookupAsset(kind, value_.text, error);
        // A failed lookup leaves the kept asset and kind as they were, so the next replay asks
        // again and reports the problem again.
        if (!error.empty()) {
            Fail(error);
            return asset;
        }
        value_.asset = asset;
        value_.assetKind = static_cast<int>(kind);
        return asset;
    }

    bool ResolveEvent(Event& event) const override {
        event.bindings.clear();
        const auto& objects = loader_.replayObjects_;
        for (const Value::Bind& b : value_.bindings) {
            Binding binding;
            // A negative target comes from a null in the JSON. A path that names no object makes
            // ConvertBinding fail, so it never reaches a replay.
            binding.target = b.target >= 0 ? objects[static_cast<size_t>(b.target)] : nullptr;
            binding.type = b.type;
            binding.op = b.op;
            // An object argument has to point into this copy of the template, so it is made anew
            // from the index. Other arguments are the same for each copy and are taken from the
            // plan.
            binding.arg = b.argObject >= 0
                              ? ArgValue(Ref<SceneObject>(objects[static_cast<size_t>(b.argObject)]))
                              : b.arg;
            // Only the path differs between copies: a target at "Menu" with the suffix
            // ":MenuScript.Play" gives "Menu:MenuScript.Play", and without a target
            // "?:MenuScript.Play".
            binding.description = (binding.target ? binding.target->Path() : std::string("?")) + b.suffix;
            event.bindings.push_back(std::move(binding));
        }
        // As when built from the file: a binding without a target is kept, and counts as not made.
        for (const Value::Bind& b : value_.bindings)
            if (b.target < 0) return false;
        return true;
    }

    // Line and column are 0 because the plan keeps no JSON positions.
    void Fail(std::string_view message) const override {
        loader_.Report({loader_.replaying_ ? loader_.replaying_->file : std::string(), 0, 0,
                        component_.object()->Path(), component_.Type().name + "." + field_.name,
                        std::string(message)});
    }

  private:
    SceneLoader& loader_;
    const Value& value_;
    const Component& component_;
    const FieldInfo& field_;
};

// Runs in two passes, all steps first and then all fields, and returns the first object created,
// which is the template's root. The plan must have passed Finish, since the indexes are used here
// without range checks.
SceneObject* SceneLoader::Replay(const TemplatePlan& plan, SceneObject* parent) {
    using K = TemplatePlan::Step::Kind;
    Engine& engine = Engine::Current();
    replaying_ = &plan;
    auto& objects = replayObjects_;
    auto& components = replayComponents_;
    objects.clear();
    components.clear();
    objects.reserve(plan.ObjectCount());
    components.reserve(plan.ComponentCount());
    for (const TemplatePlan::Step& s : plan.Steps()) {
        // Only the root's Create carries -1 in a finished plan, and it then takes the caller's
        // parent. Any other step with an unknown object would have made Finish return false.
        SceneObject* o = s.object >= 0 ? objects[static_cast<size_t>(s.object)] : nullptr;
        switch (s.kind) {
            case K::Create:
                // The position in this list is the index later steps use: the root becomes 0, and
                // a child created with s.object 0 right after it becomes 1.
                objects.push_back(engine.CreateObject(s.text, s.object >= 0 ? o : parent));
                break;
            case K::Name:
                o->name = s.text;
                break;
            case K::Tag:
                o->tag = s.text;
                break;
            case K::Position:
                o->SetLocalPosition(s.vec);
                break;
            case K::Scale:
                o->SetLocalScale(s.vec);
                break;
            case K::AddComponent:
                components.push_back(o->AddComponent(s.type->create()));
                break;
            case K::Active:
                o->SetActive(s.flag);
                break;
        }
    }
    // Fields wait until the whole tree stands, because a reference may name an object or component
    // that a later step adds.
    for (const TemplatePlan::FieldSet& f : plan.Fields()) {
        Component& c = *components[static_cast<size_t>(f.component)];
        // A null field marks a recorded "enabled" value. It is applied in its recorded place among
        // the fields.
        if (!f.field) {
            c.SetEnabled(f.enabled);
            continue;
        }
        PlanSource src(*this, f.value, c, *f.field);
        f.field->set(c, src);
    }
    replaying_ = nullptr;
    return objects.empty() ? nullptr : objects.front();
}

}  // namespace vel
