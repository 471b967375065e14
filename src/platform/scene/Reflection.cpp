/*
 * Keeps the table of registered component types and answers lookups by name or by an instance's
 * runtime type. Add fills both maps of one shared Registry; Find reads the name map, Of reads the
 * type map, and FindOn uses both to pick a component off an object. CopyFields starts from Of and
 * runs each field's copy function, so it too relies on registration having happened first.
 */
#include "platform/scene/Reflection.h"

#include <map>
#include <unordered_map>

#include "platform/core/Log.h"

namespace lk {
namespace {
struct Registry {
    // Owns the types; byType holds plain pointers to them. std::less<> lets Find search with a
    // string_view without building a string.
    std::map<std::string, std::unique_ptr<ComponentType>, std::less<>> byName;
    std::unordered_map<std::type_index, const ComponentType*> byType;
};
// Built on the first call, so registrations run by static initialisers find it ready whatever
// order they come in.
Registry& TheRegistry() {
    static Registry registry;
    return registry;
}
}  // namespace

namespace detail {
std::string JsonTypeName(const Json& j) {
    switch (j.type()) {
        case Json::value_t::null:
            return "null";
        case Json::value_t::boolean:
            return "a boolean";
        case Json::value_t::string:
            return "a string";
        case Json::value_t::array:
            return "an array";
        case Json::value_t::object:
            return "an object";
        case Json::value_t::number_float:
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
            return "a number";
        default:
            return "a value";
    }
}
}  // namespace detail

// The result points into fields_, so a later Field call on this type may invalidate it.
const FieldInfo* ComponentType::FindField(std::string_view name) const {
    for (const auto& f : fields_)
        if (f.name == name) return &f;
    return nullptr;
}

const MethodInfo* ComponentType::FindMethod(std::string_view name, size_t arity) const {
    for (const auto& m : methods_)
        if (m.name == name && m.arity == arity) return &m;
    return nullptr;
}

bool ComponentType::HasMethod(std::string_view name) const {
    for (const auto& m : methods_)
        if (m.name == name) return true;
    return false;
}

ComponentType& TypeRegistry::Add(std::unique_ptr<ComponentType> type, std::type_index index) {
    Registry& r = TheRegistry();
    const std::string name = type->name();
    if (r.byName.count(name)) Log::Error("component type '" + name + "' registered twice");
    // Taken before the move below empties the pointer; the object itself stays where it is.
    ComponentType& ref = *type;
    r.byName[name] = std::move(type);
    r.byType[index] = &ref;
    return ref;
}

const ComponentType* TypeRegistry::Find(std::string_view name) {
    Registry& r = TheRegistry();
    auto it = r.byName.find(name);
    return it == r.byName.end() ? nullptr : it->second.get();
}

const ComponentType* TypeRegistry::Of(const Component& component) {
    Registry& r = TheRegistry();
    // typeid gives the most derived class, so a component whose own class is not registered yields
    // null even if its base class is.
    auto it = r.byType.find(typeid(component));
    return it == r.byType.end() ? nullptr : it->second;
}

Component* TypeRegistry::FindOn(const GameObject& object, std::string_view typeName) {
    const ComponentType* type = Find(typeName);
    if (!type) return nullptr;
    for (const auto& c : object.components())
        if (Of(*c) == type && !c->destroying()) return c.get();
    return nullptr;
}

std::vector<const ComponentType*> TypeRegistry::All() {
    std::vector<const ComponentType*> all;
    for (const auto& [name, type] : TheRegistry().byName) all.push_back(type.get());
    return all;
}

// Does nothing when the type of `from` is unregistered.
void CopyFields(const Component& from, Component& to, const CloneMap& map) {
    if (const ComponentType* type = TypeRegistry::Of(from))
        for (const auto& f : type->fields()) f.copy(from, to, map);
}

}  // namespace lk
