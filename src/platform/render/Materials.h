#pragma once
// Materials as scene values. A material is shared by everything that refers to it: renderers
// list them, and game components keep them to swap in (button states) or to animate (a belt's
// texture offset), so a change to one shows on every renderer that uses it.
//
// In scene data a material is either a name from the material library, shared by every use:
//     "materials": ["ButtonFrame", "ButtonArmed"]
// or written in place, a material of its own:
//     "materials": [{"color": [0.8, 0.1, 0.1, 1], "emission": [0.3, 0, 0]}]
// Keys of a material: color ([r, g, b] or [r, g, b, a]), emission ([r, g, b]), textureOffset,
// textureScale ([x, y]), pattern ("None", "Stripes", "Checker", "Grid", "Noise"), patternColor,
// unlit (bool). The library is resources/Materials.json: {"materials": {"Name": {...}, ...}}.
#include <memory>
#include <string>

#include "platform/render/RenderFrame.h"
#include "platform/scene/TypeRegistry.h"

namespace lk {

using MaterialRef = std::shared_ptr<Material>;

class Materials {
public:
    // The library material of that name (the library file is read on first use); null if none.
    static MaterialRef Find(const std::string& name);
    // Adds or replaces a library material (code and tests; scene files use the library file).
    static MaterialRef Register(const std::string& name, const Material& material);
    // The library name of a material, or "" for one written in place.
    static std::string NameOf(const MaterialRef& material);
    // Forgets the library (it is read again on the next Find).
    static void Clear();

    // A material from its JSON description; faults go to ctx and leave defaults.
    static Material FromJson(const Json& j, ValueContext& ctx);
    static Json ToJson(const Material& material);
};

template <>
struct FieldTraits<MaterialRef> {
    static void Load(MaterialRef& out, const Json& j, ValueContext& ctx);
    static Json Save(const MaterialRef& m);
    static void Copy(const MaterialRef& from, MaterialRef& to, const CloneMap&) { to = from; }
};

}  // namespace lk
