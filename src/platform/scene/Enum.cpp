/*
 * Turns the text of an enumerator list into a table of names and numbers, with a running value
 * that goes up by one per name and restarts from an explicit number.
 */
#include "platform/scene/Enum.h"

#include <cstdlib>

namespace lk {
namespace {
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\n' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\n' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}
}  // namespace

EnumTable ParseEnumTable(std::string_view typeName, std::string_view declaration) {
    if (const size_t colon = typeName.rfind(':'); colon != std::string_view::npos)
        typeName.remove_prefix(colon + 1);
    EnumTable table{typeName, {}};
    int next = 0;
    while (!declaration.empty()) {
        const size_t comma = declaration.find(',');
        std::string_view item = Trim(declaration.substr(0, comma));
        declaration =
            comma == std::string_view::npos ? std::string_view{} : declaration.substr(comma + 1);
        // An empty item, as after a trailing comma, adds no name and uses up no number.
        if (item.empty()) continue;
        if (const size_t eq = item.find('='); eq != std::string_view::npos) {
            // Explicit values must be plain decimal integers for atoi. "Card, Pin, Controller = 5,
            // Egg" gives 0, 1, 5 and 6.
            next = std::atoi(std::string(Trim(item.substr(eq + 1))).c_str());
            item = Trim(item.substr(0, eq));
        }
        table.values.emplace_back(std::string(item), next++);
    }
    return table;
}

}  // namespace lk
