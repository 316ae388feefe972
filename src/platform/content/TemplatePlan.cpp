/*
 * Records one build of a template as steps and field values that name objects and components by
 * index instead of by pointer, so that the plan outlives the objects it was recorded from.
 * Created, Added, Enabled and Field take notes while the build runs; Finish then converts the
 * noted JSON values and drops the pointers. Whatever cannot be expressed as an index clears
 * replayable_, which lets recording carry on and makes Finish return false.
 */
#include "platform/content/TemplatePlan.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/content/ObjectPath.h"
#include "platform/core/Component.h"

namespace vel {

TemplatePlan::Step& TemplatePlan::Add(Step::Kind kind, SceneObject* o) {
    Step& s = steps_.emplace_back();
    s.kind = kind;
    s.object = IndexOf(o);
    if (s.object < 0) replayable_ = false;
    return s;
}

// An object's index is its place in creation order, so a parent has to be recorded before its
// children. The root is stored with parent -1 and becomes index 0; its first child is stored with
// parent 0 and becomes index 1.
void TemplatePlan::Created(SceneObject* made, SceneObject* parent) {
    Step& s = steps_.emplace_back();
    s.kind = Step::Kind::Create;
    // The first object's parent is the instantiation's; any other is one of the template's own.
    s.object = made_.empty() ? -1 : IndexOf(parent);
    if (!made_.empty() && s.object < 0) replayable_ = false;
    s.text = made->name;
    made_.push_back(made);
}

void TemplatePlan::Added(SceneObject* o, Component* c, const TypeInfo* type) {
    Add(Step::Kind::AddComponent, o).type = type;
    components_.push_back(c);
}

void TemplatePlan::Enabled(Component* c, bool on) {
    FieldSet& f = fields_.emplace_back();
    f.component = IndexOf(c);
    f.enabled = on;
    // An empty entry keeps raw_ in step with fields_, since Finish pairs the two by position.
    raw_.push_back({nullptr, nullptr, nullptr});
    if (f.component < 0) replayable_ = false;
}

// Only the address of the value is kept, so the JSON must stay alive until Finish. Conversion
// waits until then because a path may name an object that is created later in the build.
void TemplatePlan::Field(Component* c, const FieldInfo* field, const json& value, SceneObject* base) {
    FieldSet& f = fields_.emplace_back();
    f.component = IndexOf(c);
    f.field = field;
    raw_.push_back({&value, base, c->object()});
    if (f.component < 0 || !base) replayable_ = false;
}

int TemplatePlan::IndexOf(const SceneObject* o) const {
    auto it = std::find(made_.begin(), made_.end(), o);
    return it == made_.end() ? -1 : static_cast<int>(it - made_.begin());
}

int TemplatePlan::IndexOf(const Component* c) const {
    auto it = std::find(components_.begin(), components_.end(), c);
    return it == components_.end() ? -1 : static_cast<int>(it - components_.begin());
}

// As the loader follows a path in a template: from its root, "" and "." being the root itself.
int TemplatePlan::ObjectAt(const Where& at, const std::string& path) const {
    return IndexOf(FindObjectByPath(path, at.holder, at.base));
}

bool TemplatePlan::ConvertBinding(const json& b, const Where& at, Value::Bind& out) const {
    if (!b.is_object() || !b.contains("target") || !b.contains("component") || !b.contains("op"))
        return false;
    const json& target = b["target"];
    // A null target is accepted and leaves out.target as it was; a string has to lead to an object
    // of this template.
    if (target.is_string()) {
        out.target = ObjectAt(at, target.get_ref<const std::string&>());
        if (out.target < 0) return false;
    } else if (!target.is_null()) {
        return false;
    }
    if (!b["component"].is_string() || !b["op"].is_string()) return false;
    const std::string& comp = b["component"].get_ref<const std::string&>();
    const std::string& op = b["op"].get_ref<const std::string&>();
    out.type = Registry::Find(comp);
    // An unknown class leaves the operation null too, so the one test below covers both lookups.
    out.op = out.type ? out.type->Op(op) : nullptr;
    if (!out.op) return false;
    // For component "MenuScript" and operation "Play" this gives ":MenuScript.Play".
    out.suffix = ":" + comp + "." + op;
    const bool has = b.contains("arg");
    // Without "arg" the reference is bound to the whole binding merely to have something to refer
    // to; each case tests `has` before it reads `a`.
    const json& a = has ? b["arg"] : b;
    switch (out.op->arg) {
        case ArgKind::None:
            return !has || a.is_null();
        case ArgKind::Int:
            if (!has || !a.is_number_integer()) return false;
            out.arg = static_cast<int>(a.get<std::int64_t>());
            return true;
        case ArgKind::Float:
            if (!has || !a.is_number()) return false;
            out.arg = a.get<float>();
            return true;
        case ArgKind::Bool:
            if (!has || !a.is_boolean()) return false;
            out.arg = a.get<bool>();
            return true;
        case ArgKind::String:
            if (!has || !a.is_string()) return false;
            out.arg = a.get<std::string>();
            return true;
        case ArgKind::Object:
            if (!has || !a.is_string()) return false;
            out.argObject = ObjectAt(at, a.get_ref<const std::string&>());
            return out.argObject >= 0;
    }
    return false;
}

bool TemplatePlan::Convert(const json& in, const Where& at, bool event, Value& out) const {
    using K = Value::Kind;
    if (in.is_null()) {
        out.kind = K::Null;
    } else if (in.is_boolean()) {
        out.kind = K::Bool;
        out.boolean = in.get<bool>();
    } else if (in.is_number()) {
        out.kind = K::Number;
        out.number = in.get<double>();
    } else if (in.is_string()) {
        out.kind = K::String;
        out.text = in.get<std::string>();
        // Both the text and the index are kept, as a string may be a path or plain text. One that
        // matches no object gets -1 and is still accepted, unless its form makes it a relative or
        // scene path.
        out.object = ObjectAt(at, out.text);
        // A path from the holder or the scene that ends outside the template: a replay cannot follow it.
        if (out.object < 0 && IsRelativeOrScenePath(out.text)) return false;
    } else if (in.is_array()) {
        out.kind = K::Array;
        out.items.resize(in.size());
        for (size_t i = 0; i < in.size(); ++i)
            if (!Convert(in[i], at, false, out.items[i])) return false;
        if (event) {
            out.bindings.resize(in.size());
            for (size_t i = 0; i < in.size(); ++i)
                if (!ConvertBinding(in[i], at, out.bindings[i])) return false;
        }
    } else {
        out.kind = K::Other;
    }
    return true;
}

// Call this once, after the whole build, while the recorded objects and JSON still exist: it
// empties the lists that the conversion reads.
bool TemplatePlan::Finish() {
    for (size_t i = 0; replayable_ && i < fields_.size(); ++i) {
        FieldSet& f = fields_[i];
        // Entries made by Enabled have no field and a null value pointer, so they must be skipped
        // before the dereference below.
        if (!f.field) continue;
        const bool event = f.field->kind == "event";
        if (!Convert(*raw_[i].value, {raw_[i].base, raw_[i].holder}, event, f.value)) replayable_ = false;
    }
    // The counts are taken before the lists are emptied; a plan that made no object is refused at
    // the end.
    objectCount_ = made_.size();
    componentCount_ = components_.size();
    // The first build's objects are the game's from here on: nothing of theirs is kept.
    raw_ = {};
    made_ = {};
    components_ = {};
    return replayable_ && objectCount_ > 0;
}

}  // namespace vel
