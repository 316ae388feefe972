/*
 * Holds the process-wide table of component classes that scene files can name, along with wording
 * for error messages and the hex colour parser. Static initialisers call Add and then fill in the
 * TypeInfo it returns; later lookups go by name through Find or by C++ type through Of. Both
 * routes lead to the same heap object, whose address stays fixed as the table grows, so callers
 * can hold on to the pointers.
 */
#include "platform/core/Registry.h"

#include <cstdio>
#include <cstdlib>
#include <unordered_map>

#include "platform/core/Component.h"
#include "platform/core/Log.h"

namespace vel {
namespace {
// byName owns the entries and byType only points at them. The transparent std::less<> lets Find
// search by string_view without building a string.
struct Tables {
    std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>> byName;
    std::unordered_map<std::type_index, TypeInfo*> byType;
};
Tables& Get() {
    // Built on first use, because Add runs from static initialisers of other source files, which
    // may come before this file's own globals.
    static Tables tables;
    return tables;
}
}  // namespace

const char* AssetKindName(AssetKind kind) {
    switch (kind) {
        case AssetKind::Picture:
            return "picture";
        case AssetKind::Sound:
            return "sound";
        case AssetKind::Font:
            return "font";
        case AssetKind::Text:
            return "text";
        case AssetKind::Template:
            return "template";
    }
    // Reached only by a value outside the enumerators. Without a default case, the compiler can
    // warn when a new enumerator is not handled.
    return "asset";
}

const char* ArgKindName(ArgKind kind) {
    switch (kind) {
        case ArgKind::None:
            return "no argument";
        case ArgKind::Int:
            return "an integer";
        case ArgKind::Float:
            return "a number";
        case ArgKind::Bool:
            return "true or false";
        case ArgKind::String:
            return "a string";
        case ArgKind::Object:
            return "an object path";
    }
    return "?";
}

// Null when the name is unknown. The result points into the fields vector, so adding another field
// can invalidate it.
const FieldInfo* TypeInfo::Field(std::string_view n) const {
    for (const auto& f : fields) {
        if (f.name == n) return &f;
    }
    return nullptr;
}

const OpInfo* TypeInfo::Op(std::string_view n) const {
    for (const auto& o : ops) {
        if (o.name == n) return &o;
    }
    return nullptr;
}

void TypeInfo::Check(const Component& c, ContentCheck& out) const {
    for (const auto& f : fields) {
        // isSet is null for kinds that always hold a value; Schema::Required aborts on those, so
        // it can be called here.
        if (f.required && !f.isSet(c)) out.Fail(f.name + " is not set");
    }
    // These run even when a required field was reported above, so a check must cope with null
    // references and empty lists.
    for (const auto& check : checks) check(c, out);
}

// Also reached when Required() is called before any field has been named.
void RequiredMisuse(const std::string& type) {
    std::fprintf(stderr, "component class %s: Required() follows a field that is always set\n", type.c_str());
    std::abort();
}

TypeInfo& Registry::Add(std::string name, std::type_index type) {
    auto& t = Get();
    if (t.byName.count(name)) {
        // Two classes under one name would make scene files ambiguous: a build fault, caught at start.
        std::fprintf(stderr, "component class %s registered twice\n", name.c_str());
        std::abort();
    }
    auto info = std::make_unique<TypeInfo>();
    info->name = name;
    info->type = type;
    // Taken before the move below, which leaves info null.
    TypeInfo* raw = info.get();
    t.byName.emplace(std::move(name), std::move(info));
    t.byType[type] = raw;
    return *raw;
}

const TypeInfo* Registry::Find(std::string_view name) {
    auto& t = Get();
    auto it = t.byName.find(name);
    return it == t.byName.end() ? nullptr : it->second.get();
}

const TypeInfo* Registry::Of(std::type_index type) {
    auto& t = Get();
    auto it = t.byType.find(type);
    return it == t.byType.end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> Registry::All() {
    std::vector<const TypeInfo*> out;
    // The map is ordered, so the result is sorted by name whatever order the classes registered
    // in.
    for (const auto& [n, info] : Get().byName) out.push_back(info.get());
    return out;
}

bool ParseColor(std::string_view text, Color& out) {
    if (text.empty() || text[0] != '#' || (text.size() != 7 && text.size() != 9)) return false;
    float c[4] = {1, 1, 1, 1};
    // Each pass reads one pair of digits; i = 1 covers text[3] and text[4]. "#FF8000" yields 255,
    // 128 and 0, stored as 1, about 0.502 and 0, and alpha keeps its 1 for lack of a fourth pair.
    for (size_t i = 0; i * 2 + 1 < text.size(); ++i) {
        int v = 0;
        for (size_t k = 1 + i * 2; k < 3 + i * 2; ++k) {
            char ch = text[k];
            int d = ch >= '0' && ch <= '9'   ? ch - '0'
                    : ch >= 'a' && ch <= 'f' ? ch - 'a' + 10
                    : ch >= 'A' && ch <= 'F' ? ch - 'A' + 10
                                             : -1;
            if (d < 0) return false;
            v = v * 16 + d;
        }
        c[i] = static_cast<float>(v) / 255.0f;
    }
    out = {c[0], c[1], c[2], c[3]};
    return true;
}

}  // namespace vel
