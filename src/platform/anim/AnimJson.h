#pragma once
// Small readers shared by the clip and animator data: each reports its fault through the value
// context with a prefix saying where in the data it is ("state 'Open': clip: track 0: ").
#include <initializer_list>
#include <limits>
#include <string>
#include <string_view>

#include "platform/io/DataFile.h"
#include "platform/scene/Reflection.h"

namespace lk::anim_json {

inline bool Fault(ValueContext& ctx, const std::string& where, const std::string& message) {
    ctx.Error(where + message);
    return false;
}

// Every key of `j` is one of `allowed` (or a "//" comment); each other one is a fault.
inline bool OnlyKeys(const Json& j, std::initializer_list<std::string_view> allowed,
                     ValueContext& ctx, const std::string& where) {
    bool ok = true;
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& key = it.key();
        if (IsCommentKey(key)) continue;
        bool known = false;
        for (std::string_view a : allowed) known = known || a == key;
        if (!known) ok = Fault(ctx, where, "unknown key '" + key + "'");
    }
    return ok;
}

// A required number of seconds, 0 or more.
inline bool ReadTime(const Json& j, const char* key, float& out, ValueContext& ctx,
                     const std::string& where) {
    if (!j.contains(key)) return Fault(ctx, where, std::string("needs \"") + key + "\"");
    const Json& v = j[key];
    if (!v.is_number() || v.get<double>() < 0.0 ||
        v.get<double>() > std::numeric_limits<float>::max())
        return Fault(ctx, where, std::string("\"") + key + "\" is a number of seconds, 0 or more");
    out = v.get<float>();
    return true;
}

inline bool ReadVec3(const Json& j, glm::vec3& out, ValueContext& ctx, const std::string& where) {
    bool ok = j.is_array() && j.size() == 3;
    for (size_t i = 0; ok && i < 3; ++i) ok = j[i].is_number();
    if (!ok) return Fault(ctx, where, "expected [x, y, z]");
    out = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>()};
    return true;
}

// One of the names of an enumeration (LK_ENUM_NAMES).
template <class E>
bool ReadName(const Json& j, E& out, ValueContext& ctx, const std::string& where) {
    if (j.is_string()) {
        if (auto value = EnumFromName<E>(j.get<std::string>())) {
            out = *value;
            return true;
        }
    }
    std::string choices;
    for (const auto& [name, value] : EnumNames<E>().values)
        choices += (choices.empty() ? "\"" : ", \"") + name + "\"";
    return Fault(ctx, where, "expected one of " + choices + ", got " + j.dump());
}

}  // namespace lk::anim_json
