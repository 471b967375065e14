#pragma once
// Enumerations whose values have names in scene data:
//
//     LK_ENUM(IdItem, Card, Pin, Controller = 5, Egg)
//
// declares `enum class IdItem : int { Card, Pin, Controller = 5, Egg }` and its name table, so a
// scene writes "Card" and code reads EnumName(IdItem::Card) == "Card".
//
// An enumeration declared elsewhere gets its names with LK_ENUM_NAMES, in the order (and with
// the numbers) of its declaration; the names need not be its C++ names:
//
//     LK_ENUM_NAMES(lk::AnimLoop, "once, restart, pingpong");
//
// LK_ENUM is written where the enumeration belongs, in any namespace; LK_ENUM_NAMES at global
// scope.
#include <concepts>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace lk {

struct EnumTable {
    std::string_view typeName;
    std::vector<std::pair<std::string, int>> values;
};

// Parses "A, B = 4, C" into names and values (C is 5), as the compiler numbers them. A
// qualified type name ("lk::ui::TextAnchor") keeps only its last part.
EnumTable ParseEnumTable(std::string_view typeName, std::string_view declaration);

// Names given by LK_ENUM_NAMES (at global scope, for an enumeration of any namespace).
template <class E>
struct EnumInfo {
    static constexpr bool kDeclared = false;
};

// Names given by LK_ENUM, found through the enumeration's own namespace.
template <class E>
concept HasEnumNamesBeside = requires(E* e) {
    { LkEnumNames(e) } -> std::same_as<const EnumTable&>;
};

template <class E>
concept NamedEnum = EnumInfo<E>::kDeclared || HasEnumNamesBeside<E>;

template <NamedEnum E>
const EnumTable& EnumNames() {
    if constexpr (EnumInfo<E>::kDeclared)
        return EnumInfo<E>::Table();
    else
        return LkEnumNames(static_cast<E*>(nullptr));
}

template <class E>
std::string_view EnumTypeName() {
    if constexpr (NamedEnum<E>) return EnumNames<E>().typeName;
    return "enumeration";
}

template <class E>
std::string_view EnumName(E value) {
    if constexpr (NamedEnum<E>) {
        for (const auto& [name, v] : EnumNames<E>().values)
            if (v == static_cast<int>(value)) return name;
    }
    return {};
}

template <class E>
std::optional<E> EnumFromName(std::string_view name) {
    if constexpr (NamedEnum<E>) {
        for (const auto& [n, v] : EnumNames<E>().values)
            if (n == name) return static_cast<E>(v);
    }
    return std::nullopt;
}

}  // namespace lk

// At global scope, naming the enumeration with its namespaces.
#define LK_ENUM_NAMES(Type, names)                                                   \
    template <>                                                                      \
    struct lk::EnumInfo<Type> {                                                      \
        static constexpr bool kDeclared = true;                                      \
        static const ::lk::EnumTable& Table() {                                      \
            static const ::lk::EnumTable table = ::lk::ParseEnumTable(#Type, names); \
            return table;                                                            \
        }                                                                            \
    }

// In any namespace (or none): the enumeration and, beside it, its names.
#define LK_ENUM(Name, ...)                                                              \
    enum class Name : int { __VA_ARGS__ };                                              \
    [[maybe_unused]] inline const ::lk::EnumTable& LkEnumNames(Name*) {                 \
        static const ::lk::EnumTable table = ::lk::ParseEnumTable(#Name, #__VA_ARGS__); \
        return table;                                                                   \
    }                                                                                   \
    static_assert(true, "LK_ENUM is used as a declaration")
