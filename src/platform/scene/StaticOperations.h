#pragma once
// Static operations of the game by name ("Pref.GetPointSave"), for scenarios: the preference
// accessors, the constants' helpers and the analytics helpers that belong to no scene object.
// Each class registers its own in its .cpp with lk::StaticOperations::Add; arguments and results
// convert as registered fields do.
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/Reflection.h"

namespace lk {

struct StaticOperation {
    size_t arity = 0;
    std::function<Json(const std::vector<Json>&, ValueContext&)> invoke;  // null for void
};

class StaticOperations {
public:
    template <class R, class... A>
    static bool Add(const std::string& name, R (*operation)(A...));
    // Overloads are told apart by their number of arguments.
    static const StaticOperation* Find(std::string_view name, size_t arity);
    static bool Has(std::string_view name);

private:
    static std::multimap<std::string, StaticOperation, std::less<>>& Table();
};

template <class R, class... A>
bool StaticOperations::Add(const std::string& name, R (*operation)(A...)) {
    StaticOperation op;
    op.arity = sizeof...(A);
    op.invoke = [operation](const std::vector<Json>& args, ValueContext& ctx) -> Json {
        std::tuple<std::decay_t<A>...> values{};
        bool ok = true;
        [&]<size_t... I>(std::index_sequence<I...>) {
            ((ok = ok && detail::LoadArgument(std::get<I>(values), args[I], ctx)), ...);
        }
        (std::index_sequence_for<A...>{});
        if (!ok) return nullptr;
        if constexpr (std::is_void_v<R>) {
            std::apply(operation, values);
            return nullptr;
        } else {
            return FieldTraits<std::decay_t<R>>::Save(std::apply(operation, values));
        }
    };
    Table().emplace(name, std::move(op));
    return true;
}

}  // namespace lk
