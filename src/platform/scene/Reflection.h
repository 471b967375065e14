/*
 * Turns typed members into type-erased functions that work on JSON. Register creates a
 * ComponentType, then Field and AddMethod append entries whose lambdas cast the Component back to
 * its class and hand each value to the FieldTraits chosen for its type at compile time. Load
 * functions report faults through the ValueContext rather than by a return value. Method calls
 * therefore convert their arguments through LoadArgument, which wraps the context to learn whether
 * a conversion failed, and the call is skipped if one did.
 */
#pragma once
// Component types by name (TypeRegistry.h), with how field values are read, written and copied.
// Include this in .cpp files only: it brings in the JSON library. Each component registers
// itself next to its own code:
//
//     LK_REGISTER_COMPONENT(Door) {
//         type.Field("speed", &Door::speed);
//         type.Field("panel", &Door::panel);          // Ref<GameObject>: a path in scene data
//         type.Method("Open", &Door::Open);           // callable from scenes and scenarios
//     }
//
// Scene files, Instantiate and the scenario runner all read and write components only through
// this table: a field that is not registered is neither loaded nor copied.
//
// Field values are JSON in scene files. FieldTraits<T> says how a C++ type is read, written and
// copied; a module adds a type of its own (an audio clip by name, say) by specialising it.
//
// Sections: field traits · registration templates
#include <nlohmann/json.hpp>
#include <string>
#include <tuple>
#include <vector>

#include "platform/core/WholeNumber.h"
#include "platform/scene/Enum.h"
#include "platform/scene/TypeRegistry.h"

namespace lk {

// ---- field traits ------------------------------------------------------------------------------

namespace detail {
std::string JsonTypeName(const Json& j);
}

// bool is left out although C++ counts it as arithmetic: its own traits accept only true and
// false, so a 1 is an error there.
template <class T>
struct FieldTraits<T, std::enable_if_t<std::is_arithmetic_v<T> && !std::is_same_v<T, bool>>> {
    static void Load(T& out, const Json& j, ValueContext& ctx) {
        if (!j.is_number()) return ctx.Error("expected a number, got " + detail::JsonTypeName(j));
        if constexpr (std::is_integral_v<T>) {
            // A failed read is reported with the limits of T; for uint8_t the message says from 0
            // to 255.
            if (!ReadWholeNumber(j, out))
                return ctx.Error("expected a whole number from " +
                                 std::to_string(std::numeric_limits<T>::min()) + " to " +
                                 std::to_string(std::numeric_limits<T>::max()));
        } else {
            out = j.get<T>();
        }
    }
    static Json Save(const T& v) { return v; }
    static void Copy(const T& from, T& to, const CloneMap&) { to = from; }
};

template <>
struct FieldTraits<bool> {
    static void Load(bool& out, const Json& j, ValueContext& ctx) {
        if (!j.is_boolean())
            return ctx.Error("expected true or false, got " + detail::JsonTypeName(j));
        out = j.get<bool>();
    }
    static Json Save(const bool& v) { return v; }
    static void Copy(const bool& from, bool& to, const CloneMap&) { to = from; }
};

template <>
struct FieldTraits<std::string> {
    static void Load(std::string& out, const Json& j, ValueContext& ctx) {
        if (!j.is_string()) return ctx.Error("expected a string, got " + detail::JsonTypeName(j));
        out = j.get<std::string>();
    }
    static Json Save(const std::string& v) { return v; }
    static void Copy(const std::string& from, std::string& to, const CloneMap&) { to = from; }
};

template <int N>
struct VecTraits {
    using V = glm::vec<N, float, glm::defaultp>;
    static void Load(V& out, const Json& j, ValueContext& ctx) {
        if (!j.is_array() || j.size() != N)
            return ctx.Error("expected an array of " + std::to_string(N) + " numbers");
        // Filled aside first, so an array with a bad element, such as [1, "x", 3], is rejected
        // without changing out.
        V v;
        for (int i = 0; i < N; ++i) {
            if (!j[i].is_number()) return ctx.Error("expected an array of numbers");
            v[i] = j[i].get<float>();
        }
        out = v;
    }
    static Json Save(const V& v) {
        Json j = Json::array();
        for (int i = 0; i < N; ++i) j.push_back(v[i]);
        return j;
    }
    static void Copy(const V& from, V& to, const CloneMap&) { to = from; }
};
template <>
struct FieldTraits<glm::vec2> : VecTraits<2> {};
template <>
struct FieldTraits<glm::vec3> : VecTraits<3> {};
template <>
struct FieldTraits<glm::vec4> : VecTraits<4> {};

template <class E>
struct FieldTraits<E, std::enable_if_t<std::is_enum_v<E>>> {
    static void Load(E& out, const Json& j, ValueContext& ctx) {
        if (j.is_string()) {
            if (auto v = EnumFromName<E>(j.get<std::string>())) {
                out = *v;
                return;
            }
            return ctx.Error("'" + j.get<std::string>() + "' is not a value of " +
                             std::string(EnumTypeName<E>()));
        }
        if (j.is_number_integer()) {
            out = static_cast<E>(j.get<int>());
            return;
        }
        ctx.Error("expected the name of a value of " + std::string(EnumTypeName<E>()));
    }
    static Json Save(const E& v) {
        auto name = EnumName(v);
        // A value without a name is written as its number. Load accepts integers as well as names,
        // so such a value can be read back.
        return name.empty() ? Json(static_cast<int>(v)) : Json(std::string(name));
    }
    static void Copy(const E& from, E& to, const CloneMap&) { to = from; }
};

// References: a path string in scene data ("Map/Door/Panel"), null for none. A component
// reference names the object; the field's type picks the component on it.
template <class T>
struct FieldTraits<Ref<T>> {
    static void Load(Ref<T>& out, const Json& j, ValueContext& ctx) {
        if (j.is_null()) {
            out = nullptr;
            return;
        }
        if (!j.is_string())
            return ctx.Error("expected an object path, got " + detail::JsonTypeName(j));
        const std::string path = j.get<std::string>();
        // The callback may run after Load has returned. The path is therefore captured by value,
        // while out and ctx are captured by reference and must still exist, at the same address,
        // when it runs. Until then, and after an error, out keeps its earlier value.
        ctx.Resolve(path, [&out, &ctx, path](GameObject* o) {
            if (!o) return ctx.Error("no object at path '" + path + "'");
            if constexpr (std::is_same_v<T, GameObject>) {
                out = o;
            } else if constexpr (std::is_same_v<T, Transform>) {
                // Transform derives from Object and not from Component, so it comes from the
                // object itself instead of a component search.
                out = &o->transform();
            } else {
                T* c = o->GetComponent<T>();
                if (!c)
                    return ctx.Error("object '" + path + "' has no component of the needed type");
                out = c;
            }
        });
    }
    static Json Save(const Ref<T>& r) {
        T* t = r.get();
        // A reference whose target has been destroyed also reads as null here, so it is saved like
        // an empty one.
        if (!t) return nullptr;
        if constexpr (std::is_same_v<T, GameObject>) {
            return t->path();
        } else {
            return t->gameObject().path();
        }
    }
    static void Copy(const Ref<T>& from, Ref<T>& to, const CloneMap& map) {
        // If a copied door refers to its own panel, the new door gets the copied panel; a lamp
        // outside the copied subtree stays shared. The cast relies on a copy having the same type
        // as its original.
        to = static_cast<T*>(map.Map(from.get()));
    }
};

template <class T>
struct FieldTraits<std::vector<T>> {
    static void Load(std::vector<T>& out, const Json& j, ValueContext& ctx) {
        if (!j.is_array()) return ctx.Error("expected an array, got " + detail::JsonTypeName(j));
        // Emptying first makes each element start from its default. Loading ["x", 5] over a
        // vector<int> holding [1, 2] gives [0, 5] and one error, not a leftover 1.
        out.clear();
        out.resize(j.size());  // sized first: deferred references point into the final storage
        for (size_t i = 0; i < j.size(); ++i) FieldTraits<T>::Load(out[i], j[i], ctx);
    }
    static Json Save(const std::vector<T>& v) {
        Json j = Json::array();
        for (const auto& e : v) j.push_back(FieldTraits<T>::Save(e));
        return j;
    }
    static void Copy(const std::vector<T>& from, std::vector<T>& to, const CloneMap& map) {
        to.resize(from.size());
        // Goes element by element instead of assigning the whole vector, so that references inside
        // it are remapped through the map.
        for (size_t i = 0; i < from.size(); ++i) FieldTraits<T>::Copy(from[i], to[i], map);
    }
};

// ---- registration templates ---------------------------------------------------------------------

template <class C, class T>
ComponentType& ComponentType::Field(std::string name, T C::*member) {
    // The lambdas below capture only the member pointer. Their casts to C are unchecked, so an
    // entry may be used only on components of the class it was registered for.
    FieldInfo f;
    f.name = std::move(name);
    f.load = [member](Component& c, const Json& j, ValueContext& ctx) {
        FieldTraits<T>::Load(static_cast<C&>(c).*member, j, ctx);
    };
    f.save = [member](const Component& c) {
        return FieldTraits<T>::Save(static_cast<const C&>(c).*member);
    };
    f.copy = [member](const Component& from, Component& to, const CloneMap& map) {
        FieldTraits<T>::Copy(static_cast<const C&>(from).*member, static_cast<C&>(to).*member, map);
    };
    fields_.push_back(std::move(f));
    return *this;
}

namespace detail {
// Load returns nothing, so success is observed by wrapping the context: Checking passes errors on
// and clears ok. A reference's callback keeps the address of this local wrapper, so the context
// given for arguments has to resolve paths at once, before the function returns.
template <class T>
bool LoadArgument(T& out, const Json& j, ValueContext& ctx) {
    bool ok = true;
    struct Checking : ValueContext {
        ValueContext& inner;
        bool& ok;
        Checking(ValueContext& i, bool& o) : inner(i), ok(o) {}
        void Error(const std::string& m) override {
            ok = false;
            inner.Error(m);
        }
        // The callback reports to this wrapper, not to inner, so a path that leads to no object
        // also clears ok.
        void Resolve(const std::string& p, std::function<void(GameObject*)> a) override {
            inner.Resolve(p, std::move(a));
        }
    } checking(ctx, ok);
    FieldTraits<T>::Load(out, j, checking);
    return ok;
}
}  // namespace detail

template <class C, class R, class... A, class Call>
ComponentType& ComponentType::AddMethod(std::string name, Call call) {
    MethodInfo m;
    m.name = std::move(name);
    m.arity = sizeof...(A);
    // The arguments are indexed up to the arity without a size check, so the caller must choose
    // the method by the number of arguments it holds.
    m.invoke = [call](Component& c, const std::vector<Json>& args, ValueContext& ctx) -> Json {
        // Holds the arguments by value for the length of the call. A parameter such as const
        // std::string& refers into this tuple and is valid only until invoke returns.
        std::tuple<A...> values{};
        bool ok = true;
        // The fold converts from left to right and stops converting at the first failure: if the
        // second of three arguments is bad, the third is never read and one argument's fault is
        // reported.
        [&]<size_t... I>(std::index_sequence<I...>) {
            ((ok = ok && detail::LoadArgument(std::get<I>(values), args[I], ctx)), ...);
        }
        (std::index_sequence_for<A...>{});
        // This null looks the same as the result of a void method; only the error given to ctx
        // tells them apart.
        if (!ok) return nullptr;
        auto invoke = [&](auto&... v) -> R { return call(static_cast<C&>(c), v...); };
        if constexpr (std::is_void_v<R>) {
            std::apply(invoke, values);
            return nullptr;
        } else if constexpr (std::is_same_v<std::decay_t<R>, Sequence>) {
            c.StartSequence(std::apply(invoke, values));  // a timed sequence runs on its component
            return nullptr;
        } else {
            // The return type is decayed because traits are specialised for plain types, while a
            // method may return a const reference.
            return FieldTraits<std::decay_t<R>>::Save(std::apply(invoke, values));
        }
    };
    methods_.push_back(std::move(m));
    return *this;
}

template <class T>
ComponentType& TypeRegistry::Register(std::string name) {
    // T must be default-constructible for the factory below. typeid(T) becomes the key that Of
    // later matches against an instance.
    static_assert(std::is_base_of_v<Component, T>);
    return Add(std::make_unique<ComponentType>(std::move(name), typeid(T),
                                               [] { return std::make_unique<T>(); }),
               typeid(T));
}

}  // namespace lk
