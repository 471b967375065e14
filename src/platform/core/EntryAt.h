#pragma once
// The one check for an index that comes from data (a scene field, an item's number, a script's
// argument) into a table the scene configured: in range, the entry; else one warning and null,
// so the caller does nothing.
//
//     if (Pin* pin = lk::EntryAt(pins, id, "GameController.pins")) pin->CheckPin = true;
//
// A table of references (anything with get(): Ref, shared_ptr) yields the referenced object, and
// an empty reference counts as missing; any other table yields a pointer to the entry itself.
// The warning reads "<table>: no entry <index> of <size>".
#include <cstddef>
#include <iterator>
#include <string>
#include <string_view>

#include "platform/core/Log.h"

namespace lk {

namespace detail {

template <class Entry>
auto* EntryTarget(Entry& entry) {
    if constexpr (requires { entry.get(); })
        return entry.get();
    else
        return &entry;
}

inline void LogNoEntry(std::string_view table, long long index, size_t size) {
    Log::Warning(std::string(table) + ": no entry " + std::to_string(index) + " of " +
                 std::to_string(size));
}

}  // namespace detail

template <class Table>
auto* EntryAt(Table& table, long long index, std::string_view tableName) {
    decltype(detail::EntryTarget(table[0])) target = nullptr;
    if (index >= 0 && static_cast<size_t>(index) < std::size(table))
        target = detail::EntryTarget(table[static_cast<size_t>(index)]);
    if (!target) detail::LogNoEntry(tableName, index, std::size(table));
    return target;
}

}  // namespace lk
