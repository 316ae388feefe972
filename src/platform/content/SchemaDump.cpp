/*
 * Renders the component registry as JSON text. SchemaJson walks the registered types in the order
 * the registry gives them and writes the outer layout itself, while FieldJson and ArgKindWord
 * supply the small values that the JSON library escapes and prints on one line.
 */
#include "platform/content/SchemaDump.h"

#include <nlohmann/json.hpp>

#include "platform/core/Registry.h"

namespace vel {

namespace {
using OrderedJson = nlohmann::ordered_json;  // keeps the fields in the order components give them

const char* ArgKindWord(ArgKind kind) {
    switch (kind) {
        case ArgKind::None:
            return "none";
        case ArgKind::Int:
            return "int";
        case ArgKind::Float:
            return "float";
        case ArgKind::Bool:
            return "bool";
        case ArgKind::String:
            return "string";
        case ArgKind::Object:
            return "object";
    }
    // Reached only by a value that none of the cases names; with no default label, a compiler can
    // warn about a kind left out.
    return "?";
}

OrderedJson FieldJson(const FieldInfo& f) {
    OrderedJson j = {{"name", f.name}, {"type", f.kind}};
    if (!f.enumNames.empty()) j["enum"] = f.enumNames;
    // A target of void means the field has no component class to name. An unregistered target is
    // written as "?" instead of dereferencing null.
    if (f.target != typeid(void)) {
        const TypeInfo* t = Registry::Of(f.target);
        j["component"] = t ? t->name : "?";
    }
    if (f.required) j["required"] = true;
    return j;
}
}  // namespace

std::string SchemaJson() {
    // Written by hand around per-line JSON: one component's header, then one line per field and op.
    std::string out = "{\"components\": {";
    bool firstType = true;
    for (const TypeInfo* t : Registry::All()) {
        out += firstType ? "\n" : ",\n";
        firstType = false;
        out.append(" ").append(OrderedJson(t->name).dump()).append(": {\n  \"fields\": [");
        // The separator goes before each entry but the first, so no trailing comma can break the
        // JSON; an empty list closes on the same line as "[]".
        for (size_t i = 0; i < t->fields.size(); ++i)
            out.append(i ? ",\n   " : "\n   ").append(FieldJson(t->fields[i]).dump());
        out += t->fields.empty() ? "],\n" : "\n  ],\n";
        out += "  \"ops\": [";
        for (size_t i = 0; i < t->ops.size(); ++i) {
            OrderedJson op = {{"name", t->ops[i].name}, {"arg", ArgKindWord(t->ops[i].arg)}};
            out.append(i ? ",\n   " : "\n   ").append(op.dump());
        }
        out += t->ops.empty() ? "]\n }" : "\n  ]\n }";
    }
    out += "\n}}\n";
    return out;
}

}  // namespace vel
