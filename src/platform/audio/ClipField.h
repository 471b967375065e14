#pragma once
// Clips in scene data: a clip field (ClipRef, or a std::vector of them) is written as the
// clip's name in the library ("PickItem"), or null for none. An unknown name is a fault of the
// scene file, reported with its object and field like any other. Include this header where a
// component registers a clip field.
#include "platform/audio/AudioClips.h"
#include "platform/scene/Reflection.h"

namespace lk {

template <>
struct FieldTraits<ClipRef> {
    static void Load(ClipRef& out, const Json& j, ValueContext& ctx) {
        if (j.is_null()) {
            out = nullptr;
            return;
        }
        if (!j.is_string())
            return ctx.Error("expected a clip name, got " + detail::JsonTypeName(j));
        const std::string name = j.get<std::string>();
        if (!AudioClips::Contains(name)) return ctx.Error("no clip named '" + name + "'");
        out = AudioClips::Get(name);
    }
    static Json Save(const ClipRef& clip) { return clip ? Json(clip->name) : Json(nullptr); }
    static void Copy(const ClipRef& from, ClipRef& to, const CloneMap&) { to = from; }
};

}  // namespace lk
