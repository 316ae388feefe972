/*
 * Turns one value of a scene file into a typed field: each specialisation pairs a kind name with a
 * Read that pulls the value through FieldSource. The readers of plain values report a mismatch
 * through Fail and leave the field as it was, so a default set in the class survives. Reference
 * and asset readers hand the lookup to the source and store what comes back, null included. Lists
 * apply the element's own codec to each entry.
 */
#pragma once

// How each kind of field is read from a scene file. Included by Component.h so that every component's
// Describe() can name fields of any of these types.

#include <cmath>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/Registry.h"
#include "platform/core/SceneObject.h"

namespace vel {

// Returns false and leaves out untouched when the text is not # followed by six or eight hex
// digits.
bool ParseColor(std::string_view text, Color& out);

template <>
struct FieldCodec<int> {
    static std::string Kind() { return "int"; }
    static void Read(int& out, const FieldSource& src) {
        auto n = src.Number();
        // The tests must come before the cast, because converting a double outside int's range is
        // undefined. 4.0 is accepted as 4; 2.5, 3000000000 and NaN are refused.
        if (!n || std::floor(*n) != *n || *n < std::numeric_limits<int>::min() ||
            *n > std::numeric_limits<int>::max()) {
            src.Fail("expected a whole number");
            return;
        }
        out = static_cast<int>(*n);
    }
};

template <>
struct FieldCodec<float> {
    static std::string Kind() { return "float"; }
    static void Read(float& out, const FieldSource& src) {
        if (auto n = src.Number())
            out = static_cast<float>(*n);
        else
            src.Fail("expected a number");
    }
};

template <>
struct FieldCodec<bool> {
    static std::string Kind() { return "bool"; }
    static void Read(bool& out, const FieldSource& src) {
        if (auto b = src.Bool())
            out = *b;
        else
            src.Fail("expected true or false");
    }
};

template <>
struct FieldCodec<std::string> {
    static std::string Kind() { return "string"; }
    static void Read(std::string& out, const FieldSource& src) {
        if (auto s = src.String())
            out = *s;
        else
            src.Fail("expected a string");
    }
};

template <>
struct FieldCodec<Color> {
    static std::string Kind() { return "colour"; }
    static void Read(Color& out, const FieldSource& src) {
        if (auto s = src.String()) {
            if (!ParseColor(*s, out)) src.Fail("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
            return;
        }
        // Alpha keeps its 1 when the array has three entries: [1, 0.5, 0] reads as {1, 0.5, 0, 1}.
        float c[4] = {1, 1, 1, 1};
        if (!ReadFloats(src, c, 3, 4)) {
            src.Fail("expected a colour \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a] from 0 to 1");
            return;
        }
        out = {c[0], c[1], c[2], c[3]};
    }
    // Also used by the vector codecs. dst needs room for max floats, and places beyond the array's
    // size keep what the caller put there. A non-number in the middle returns false with earlier
    // entries already written, so callers read into a local buffer and copy it on success.
    static bool ReadFloats(const FieldSource& src, float* dst, size_t min, size_t max) {
        if (!src.IsArray() || src.Size() < min || src.Size() > max) return false;
        for (size_t i = 0; i < src.Size(); ++i) {
            auto n = src.At(i)->Number();
            if (!n) return false;
            dst[i] = static_cast<float>(*n);
        }
        return true;
    }
};

template <>
struct FieldCodec<Vec2> {
    static std::string Kind() { return "vector2"; }
    static void Read(Vec2& out, const FieldSource& src) {
        float v[2];
        if (!FieldCodec<Color>::ReadFloats(src, v, 2, 2))
            src.Fail("expected [x, y]");
        else
            out = {v[0], v[1]};
    }
};

template <>
struct FieldCodec<Vec3> {
    static std::string Kind() { return "vector3"; }
    static void Read(Vec3& out, const FieldSource& src) {
        // The third place stays 0 for a two-number array: [3, 4] gives {3, 4, 0}.
        float v[3] = {0, 0, 0};
        if (!FieldCodec<Color>::ReadFloats(src, v, 2, 3))
            src.Fail("expected [x, y] or [x, y, z]");
        else
            out = {v[0], v[1], v[2]};
    }
};

template <>
struct FieldCodec<Ref<SceneObject>> {
    static std::string Kind() { return "object"; }
    static void Read(Ref<SceneObject>& out, const FieldSource& src) { out = src.ResolveObject(); }
};

// The base-class test needs C to be a complete type wherever a field of this kind is described.
template <class C>
struct FieldCodec<Ref<C>, std::enable_if_t<std::is_base_of_v<Component, C>>> {
    static std::string Kind() { return "component"; }
    static void Read(Ref<C>& out, const FieldSource& src) {
        // Looked up when a value is read, not when the field is described: static initialisers in
        // different source files run in no fixed order, so C may be registered after the class
        // that refers to it.
        const TypeInfo* type = Registry::Of(typeid(C));
        if (!type) {
            src.Fail("field refers to a component class that is not registered");
            return;
        }
        // The source returns a plain Component*, so the cast checks the class; a mismatch stores a
        // null reference.
        out = dynamic_cast<C*>(src.ResolveComponent(*type));
    }
};

template <class A>
struct FieldCodec<std::shared_ptr<A>, std::enable_if_t<std::is_base_of_v<Asset, A>>> {
    static std::string Kind() { return AssetKindName(A::kKind); }
    static void Read(std::shared_ptr<A>& out, const FieldSource& src) {
        out = std::dynamic_pointer_cast<A>(src.ResolveAsset(A::kKind));
    }
};

template <class X>
struct FieldCodec<std::vector<X>> {
    static std::string Kind() { return FieldCodec<X>::Kind() + "[]"; }
    static void Read(std::vector<X>& out, const FieldSource& src) {
        if (!src.IsArray()) {
            src.Fail("expected an array");
            return;
        }
        out.clear();
        out.reserve(src.Size());
        for (size_t i = 0; i < src.Size(); ++i) {
            // Each element starts value-initialised and is added even if its read fails, so
            // positions in the list keep matching positions in the file.
            X value{};
            FieldCodec<X>::Read(value, *src.At(i));
            out.push_back(std::move(value));
        }
    }
};

}  // namespace vel
