#pragma once
// Component types by name: their factory, their fields and their scene-callable methods, as
// headers see them. Field values are JSON in scene files, but this header only names the JSON
// type: how values are read and written (FieldTraits, the registration templates) is in
// Reflection.h, which the .cpp files that register components include.
//
//     LK_REGISTER_COMPONENT(Door) {
//         type.Field("speed", &Door::speed);
//         type.Field("panel", &Door::panel);          // Ref<GameObject>: a path in scene data
//         type.Method("Open", &Door::Open);           // callable from scenes and scenarios
//     }
//
// A header that declares the traits of a type of its own (FieldTraits<T> with Load, Save and
// Copy defined in its .cpp) needs only this one.
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/scene/GameObject.h"

namespace lk {

using Json = nlohmann::json;

// Where references in values are resolved and where faults are reported.
class ValueContext {
public:
    virtual ~ValueContext() = default;
    virtual void Error(const std::string& message) = 0;
    // Reference paths are resolved once everything they may point to exists: at the end of a
    // file for scene data, at once for values given at run time.
    virtual void Resolve(const std::string& path, std::function<void(GameObject*)> assign) = 0;
};

// Maps objects of an original subtree to their copies while instantiating.
class CloneMap {
public:
    virtual ~CloneMap() = default;
    virtual Object* Map(Object* original) const = 0;  // the copy, or the original if outside
};

template <class T, class Enable = void>
struct FieldTraits;  // Load(T&, const Json&, ValueContext&), Save(const T&) -> Json, Copy

struct FieldInfo {
    std::string name;
    std::function<void(Component&, const Json&, ValueContext&)> load;
    std::function<Json(const Component&)> save;
    std::function<void(const Component& from, Component& to, const CloneMap&)> copy;
};

struct MethodInfo {
    std::string name;
    size_t arity = 0;
    // Converts the arguments and calls; the result is null for void methods.
    std::function<Json(Component&, const std::vector<Json>&, ValueContext&)> invoke;
};

class ComponentType {
public:
    ComponentType(std::string name, std::type_index type,
                  std::function<std::unique_ptr<Component>()> create)
        : name_(std::move(name)), type_(type), create_(std::move(create)) {}

    const std::string& name() const { return name_; }
    std::unique_ptr<Component> Create() const { return create_(); }
    const std::vector<FieldInfo>& fields() const { return fields_; }
    const std::vector<MethodInfo>& methods() const { return methods_; }
    const FieldInfo* FindField(std::string_view name) const;
    const MethodInfo* FindMethod(std::string_view name, size_t arity) const;
    bool HasMethod(std::string_view name) const;

    template <class C, class T>
    ComponentType& Field(std::string name, T C::*member);
    template <class C, class R, class... A>
    ComponentType& Method(std::string name, R (C::*method)(A...)) {
        return AddMethod<C, R, std::decay_t<A>...>(
            std::move(name),
            [method](C& c, std::decay_t<A>&... a) -> R { return (c.*method)(a...); });
    }
    template <class C, class R, class... A>
    ComponentType& Method(std::string name, R (C::*method)(A...) const) {
        return AddMethod<C, R, std::decay_t<A>...>(
            std::move(name),
            [method](C& c, std::decay_t<A>&... a) -> R { return (c.*method)(a...); });
    }

private:
    template <class C, class R, class... A, class Call>
    ComponentType& AddMethod(std::string name, Call call);

    std::string name_;
    std::type_index type_;
    std::function<std::unique_ptr<Component>()> create_;
    std::vector<FieldInfo> fields_;
    std::vector<MethodInfo> methods_;
};

class TypeRegistry {
public:
    template <class T>
    static ComponentType& Register(std::string name);
    static const ComponentType* Find(std::string_view name);
    static const ComponentType* Of(const Component& component);
    // The object's first component of the named type that is not being destroyed, or null.
    static Component* FindOn(const GameObject& object, std::string_view typeName);
    static std::vector<const ComponentType*> All();

private:
    static ComponentType& Add(std::unique_ptr<ComponentType> type, std::type_index index);
};

#define LK_REGISTER_COMPONENT(Type)                                   \
    static void LkRegister_##Type(::lk::ComponentType& type);         \
    [[maybe_unused]] static const bool lkRegistered_##Type = [] {     \
        LkRegister_##Type(::lk::TypeRegistry::Register<Type>(#Type)); \
        return true;                                                  \
    }();                                                              \
    static void LkRegister_##Type([[maybe_unused]] ::lk::ComponentType& type)

// Copies every registered field of `from` onto `to` (same type), remapping references.
void CopyFields(const Component& from, Component& to, const CloneMap& map);

}  // namespace lk
