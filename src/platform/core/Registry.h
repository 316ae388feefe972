#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <variant>
#include <vector>

#include "platform/core/Asset.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace vel {

class Component;
class SceneObject;
class Event;
struct TypeInfo;

// The argument an operation is called with from a binding or a script.
using ArgValue = std::variant<std::monostate, int, float, bool, std::string, Ref<SceneObject>>;
enum class ArgKind { None, Int, Float, Bool, String, Object };
const char* ArgKindName(ArgKind kind);

// One value of a scene file as a field reads it. The scene loader implements it over its JSON; fields
// never see the file format. Every Fail records an error that names the file, the object and the field.
class FieldSource {
  public:
    virtual ~FieldSource() = default;
    virtual std::optional<double> Number() const = 0;
    virtual std::optional<bool> Bool() const = 0;
    virtual std::optional<std::string> String() const = 0;
    virtual bool IsArray() const = 0;
    virtual size_t Size() const = 0;
    virtual std::unique_ptr<FieldSource> At(size_t index) const = 0;
    virtual SceneObject* ResolveObject() const = 0;
    virtual Component* ResolveComponent(const TypeInfo& type) const = 0;
    virtual std::shared_ptr<Asset> ResolveAsset(AssetKind kind) const = 0;
    virtual bool ResolveEvent(Event& event) const = 0;
    virtual void Fail(std::string_view message) const = 0;
};

// How a field of type T is read from a scene file. Specialised for every kind a scene may set.
template <class T, class Enable = void>
struct FieldCodec;

struct FieldInfo {
    std::string name;
    std::string kind;  // for error messages, the content check and the schema: "int", "picture[]", ...
    std::function<void(Component&, const FieldSource&)> set;
    // Whether the field holds something (a reference resolves, a list or text is not empty); null for
    // kinds that always hold a value.
    std::function<bool(const Component&)> isSet;
    bool required = false;                  // the content check reports it when not set
    std::vector<std::string> enumNames;     // an enumeration's names, in order
    std::type_index target = typeid(void);  // the component class a component reference (or list) holds
};

struct OpInfo {
    std::string name;
    ArgKind arg = ArgKind::None;
    std::function<void(Component&, const ArgValue&)> call;
};

// Collects what a component expects of its content; run by the content check.
class ContentCheck {
  public:
    virtual ~ContentCheck() = default;
    virtual void Fail(std::string_view message) = 0;
};

struct TypeInfo {
    std::string name;
    std::type_index type = typeid(void);
    std::function<std::unique_ptr<Component>()> create;
    std::function<bool(const Component*)> isInstance;
    std::vector<FieldInfo> fields;
    std::vector<OpInfo> ops;
    std::vector<std::function<void(const Component&, ContentCheck&)>> checks;

    const FieldInfo* Field(std::string_view n) const;
    const OpInfo* Op(std::string_view n) const;
    // The content check of one component: every required field that is not set, then the type's checks.
    void Check(const Component& c, ContentCheck& out) const;
};

// Required() on a field that always holds a value: a build fault, caught at start.
[[noreturn]] void RequiredMisuse(const std::string& type);

class Registry {
  public:
    static const TypeInfo* Find(std::string_view name);
    static const TypeInfo* Of(std::type_index type);
    static std::vector<const TypeInfo*> All();
    static TypeInfo& Add(std::string name, std::type_index type);
};

// What a component class's Describe() fills in: the fields a scene may set, the operations a button,
// an event or a delayed call may reach by name, and the checks the content check runs on it.
template <class T>
class Schema {
  public:
    explicit Schema(TypeInfo& info) : info_(info) {}

    template <class F>
    Schema& Field(std::string name, F T::*member) {
        FieldInfo f{std::move(name), FieldCodec<F>::Kind(), [member](Component& c, const FieldSource& src) {
                        FieldCodec<F>::Read(static_cast<T&>(c).*member, src);
                    }};
        if constexpr (HoldsOrNot<F>::value)
            f.isSet = [member](const Component& c) {
                return HoldsOrNot<F>::Set(static_cast<const T&>(c).*member);
            };
        f.target = HoldsOrNot<F>::Target();
        info_.fields.push_back(std::move(f));
        return *this;
    }

    // A field the component keeps in a table of its own rather than as a member: `at` finds it in a
    // component (a row's slot), so rows of one kind can each be a field of the scene file.
    template <class F>
    Schema& FieldAt(std::string name, std::function<F&(T&)> at) {
        FieldInfo f{std::move(name), FieldCodec<F>::Kind(), [at](Component& c, const FieldSource& src) {
                        FieldCodec<F>::Read(at(static_cast<T&>(c)), src);
                    }};
        if constexpr (HoldsOrNot<F>::value)
            f.isSet = [at](const Component& c) {
                return HoldsOrNot<F>::Set(at(const_cast<T&>(static_cast<const T&>(c))));
            };
        f.target = HoldsOrNot<F>::Target();
        info_.fields.push_back(std::move(f));
        return *this;
    }

    // A field of a piece the component holds (a plain class that keeps some of the scene's fields):
    // the scene file names it on the component, as if it were the component's own member.
    template <class P, class F>
    Schema& Field(std::string name, P T::*piece, F P::*member) {
        return FieldAt<F>(std::move(name), [piece, member](T& c) -> F& { return (c.*piece).*member; });
    }

    template <class E>
    Schema& Enum(std::string name, E T::*member, std::vector<std::pair<std::string, E>> values) {
        FieldInfo f{std::move(name), "enum", [member, values](Component& c, const FieldSource& src) {
                        ReadEnum(static_cast<T&>(c).*member, values, src);
                    }};
        for (const auto& v : values) f.enumNames.push_back(v.first);
        info_.fields.push_back(std::move(f));
        return *this;
    }

    // The field just named must be set in the content (a reference that resolves, a list or text that
    // is not empty): the content check reports "NAME is not set" otherwise.
    Schema& Required() {
        if (info_.fields.empty() || !info_.fields.back().isSet) RequiredMisuse(info_.name);
        info_.fields.back().required = true;
        return *this;
    }

    template <class R>
    Schema& Op(std::string name, R (T::*fn)()) {
        info_.ops.push_back({std::move(name), ArgKind::None,
                             [fn](Component& c, const ArgValue&) { (static_cast<T&>(c).*fn)(); }});
        return *this;
    }

    template <class R, class A>
    Schema& Op(std::string name, R (T::*fn)(A)) {
        using Plain = std::remove_cvref_t<A>;
        info_.ops.push_back({std::move(name), KindOf<Plain>(), [fn](Component& c, const ArgValue& arg) {
                                 (static_cast<T&>(c).*fn)(Convert<Plain>(arg));
                             }});
        return *this;
    }

    // An operation the component answers through a function rather than a member of its own (one
    // per row of a table).
    template <class A>
    Schema& OpAt(std::string name, std::function<void(T&, A)> fn) {
        using Plain = std::remove_cvref_t<A>;
        info_.ops.push_back({std::move(name), KindOf<Plain>(), [fn](Component& c, const ArgValue& arg) {
                                 fn(static_cast<T&>(c), Convert<Plain>(arg));
                             }});
        return *this;
    }

    Schema& Check(std::function<void(const T&, ContentCheck&)> check) {
        info_.checks.push_back(
            [check](const Component& c, ContentCheck& r) { check(static_cast<const T&>(c), r); });
        return *this;
    }

  private:
    // Which field kinds can be unset, and what they hold.
    template <class F>
    struct HoldsOrNot : std::false_type {
        static std::type_index Target() { return typeid(void); }
    };
    template <class C>
    struct HoldsOrNot<Ref<C>> : std::true_type {
        static bool Set(const Ref<C>& r) { return r != nullptr; }
        static std::type_index Target() { return std::is_same_v<C, SceneObject> ? typeid(void) : typeid(C); }
    };
    template <class A>
    struct HoldsOrNot<std::shared_ptr<A>> : std::true_type {
        static bool Set(const std::shared_ptr<A>& p) { return p != nullptr; }
        static std::type_index Target() { return typeid(void); }
    };
    template <class X>
    struct HoldsOrNot<std::vector<X>> : std::true_type {
        static bool Set(const std::vector<X>& v) { return !v.empty(); }
        static std::type_index Target() { return HoldsOrNot<X>::Target(); }
    };
    template <class Ch>
    struct HoldsOrNot<std::basic_string<Ch>> : std::true_type {
        static bool Set(const std::basic_string<Ch>& s) { return !s.empty(); }
        static std::type_index Target() { return typeid(void); }
    };

    template <class E>
    static void ReadEnum(E& out, const std::vector<std::pair<std::string, E>>& values,
                         const FieldSource& src) {
        if (auto s = src.String()) {
            for (const auto& [n, v] : values) {
                if (n == *s) {
                    out = v;
                    return;
                }
            }
            std::string names;
            for (const auto& [n, v] : values) names += (names.empty() ? "" : ", ") + n;
            src.Fail("unknown value \"" + *s + "\" (expected one of " + names + ")");
        } else if (auto n = src.Number()) {
            out = static_cast<E>(static_cast<int>(*n));
        } else {
            src.Fail("expected an enumeration name");
        }
    }
    template <class A>
    static constexpr ArgKind KindOf() {
        if constexpr (std::is_same_v<A, int>)
            return ArgKind::Int;
        else if constexpr (std::is_same_v<A, float>)
            return ArgKind::Float;
        else if constexpr (std::is_same_v<A, bool>)
            return ArgKind::Bool;
        else if constexpr (std::is_same_v<A, std::string>)
            return ArgKind::String;
        else {
            static_assert(std::is_same_v<A, SceneObject*>,
                          "operation argument must be int, float, bool, "
                          "string or SceneObject*");
            return ArgKind::Object;
        }
    }
    template <class A>
    static A Convert(const ArgValue& v) {
        if constexpr (std::is_same_v<A, SceneObject*>) {
            auto* r = std::get_if<Ref<SceneObject>>(&v);
            return r ? r->get() : nullptr;
        } else {
            auto* p = std::get_if<A>(&v);
            return p ? *p : A{};
        }
    }

    TypeInfo& info_;
};

// Registers a component class under its name from a static initialiser next to its definition.
template <class T>
struct Registration {
    explicit Registration(const char* name) {
        TypeInfo& info = Registry::Add(name, typeid(T));
        info.create = [] { return std::make_unique<T>(); };
        info.isInstance = [](const Component* c) { return dynamic_cast<const T*>(c) != nullptr; };
        Schema<T> schema(info);
        T::Describe(schema);
    }
};

#define VEL_CAT_(a, b) a##b
#define VEL_CAT(a, b) VEL_CAT_(a, b)
#define VEL_REGISTER(T) static const ::vel::Registration<T> VEL_CAT(velRegistration_, __LINE__)(#T)

}  // namespace vel
