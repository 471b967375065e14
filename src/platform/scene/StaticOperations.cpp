/*
 * Holds the table of named operations and finds them by name and argument count, or by name alone.
 */
#include "platform/scene/StaticOperations.h"

namespace lk {

// Created on first use, so Add can run during static initialisation in any order.
std::multimap<std::string, StaticOperation, std::less<>>& StaticOperations::Table() {
    static std::multimap<std::string, StaticOperation, std::less<>> table;
    return table;
}

const StaticOperation* StaticOperations::Find(std::string_view name, size_t arity) {
    auto [first, last] = Table().equal_range(name);
    for (auto it = first; it != last; ++it)
        if (it->second.arity == arity) return &it->second;
    return nullptr;
}

bool StaticOperations::Has(std::string_view name) {
    return Table().find(name) != Table().end();
}

}  // namespace lk
