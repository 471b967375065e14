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

template <class E>
struct EnumInfo {
    static constexpr bool kDeclared = false;
};

template <class E>
std::string_view EnumTypeName() {
    if constexpr (EnumInfo<E>::kDeclared) return EnumInfo<E>::Table().typeName;
    return "enumeration";
}

template <class E>
std::string_view EnumName(E value) {
    if constexpr (EnumInfo<E>::kDeclared) {
        for (const auto& [name, v] : EnumInfo<E>::Table().values)
            if (v == static_cast<int>(value)) return name;
    }
    return {};
}

template <class E>
std::optional<E> EnumFromName(std::string_view name) {
    if constexpr (EnumInfo<E>::kDeclared) {
        for (const auto& [n, v] : EnumInfo<E>::Table().values)
            if (n == name) return static_cast<E>(v);
    }
    return std::nullopt;
}

}  // namespace lk

// Both are used at namespace scope outside any namespace other than the global one.
#define LK_ENUM_NAMES(Type, names)                                                   \
    template <>                                                                      \
    struct lk::EnumInfo<Type> {                                                      \
        static constexpr bool kDeclared = true;                                      \
        static const ::lk::EnumTable& Table() {                                      \
            static const ::lk::EnumTable table = ::lk::ParseEnumTable(#Type, names); \
            return table;                                                            \
        }                                                                            \
    }

#define LK_ENUM(Name, ...)                 \
    enum class Name : int { __VA_ARGS__ }; \
    LK_ENUM_NAMES(Name, #__VA_ARGS__)
