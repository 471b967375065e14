/*
 * Keeps a lazily loaded library of named materials and converts materials to and from JSON. Find
 * and Register load the library file first if needed, while NameOf and Clear work on whatever is
 * in memory. The FieldTraits functions at the end connect this to scene data: a string is looked
 * up in the library and shared, and an object becomes a new material. The library is one
 * unsynchronised static, so calls must not overlap between threads.
 */
#include "platform/render/Materials.h"

#include <fstream>
#include <map>

#include "platform/core/Log.h"
#include "platform/io/DataFile.h"
#include "platform/io/SceneLoader.h"
#include "platform/render/SceneEnums.h"
#include "platform/scene/Reflection.h"

namespace lk {

namespace {

// The std::less<> comparator allows lookups by other string types without building a std::string.
struct Library {
    bool loaded = false;
    std::map<std::string, MaterialRef, std::less<>> byName;
};

Library& TheLibrary() {
    static Library library;
    return library;
}

// Reports faults of the library file to the log, with the material's name.
class LibraryContext : public ValueContext {
public:
    std::string where;
    void Error(const std::string& message) override {
        Log::Error("Materials.json: " + where + ": " + message);
    }
    // Library materials are read outside any scene, so a reference to an object resolves to null.
    void Resolve(const std::string&, std::function<void(GameObject*)> assign) override {
        assign(nullptr);
    }
};

void LoadLibraryFile(Library& library) {
    // Set before reading, so a missing or malformed file is tried once and not on every lookup;
    // Clear resets it.
    library.loaded = true;
    const std::filesystem::path path = Resources::PathOf("Materials");
    std::ifstream in(path);
    if (!in) return;  // no library: every material is written in place
    // The arguments mean no callback, no exceptions (a syntax error gives a discarded value) and
    // comments allowed in the file.
    const Json doc = Json::parse(in, nullptr, false, true);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("materials") ||
        !doc["materials"].is_object()) {
        Log::Error("Materials.json: expected {\"materials\": {name: material, ...}}");
        return;
    }
    LibraryContext ctx;
    for (const auto& [name, value] : doc["materials"].items()) {
        ctx.where = name;
        library.byName.insert_or_assign(
            name, std::make_shared<Material>(Materials::FromJson(value, ctx)));
    }
}

Library& LoadedLibrary() {
    Library& library = TheLibrary();
    if (!library.loaded) LoadLibraryFile(library);
    return library;
}

// An absent key leaves out as it was, which is how Material's own defaults survive in FromJson.
template <class T>
void LoadKey(const Json& j, const char* key, T& out, ValueContext& ctx) {
    if (j.contains(key)) FieldTraits<T>::Load(out, j[key], ctx);
}

}  // namespace

MaterialRef Materials::Find(const std::string& name) {
    Library& library = LoadedLibrary();
    auto it = library.byName.find(name);
    return it == library.byName.end() ? nullptr : it->second;
}

MaterialRef Materials::Register(const std::string& name, const Material& material) {
    // Loading first matters: a later load would use insert_or_assign and replace the material
    // registered here.
    Library& library = LoadedLibrary();
    auto& slot = library.byName[name];
    if (slot) {
        *slot = material;  // keep existing users in step
    } else {
        slot = std::make_shared<Material>(material);
    }
    return slot;
}

// Compares pointers, not contents, so a copy equal to a library material has no name. After Clear,
// materials still held from the old library have none either.
std::string Materials::NameOf(const MaterialRef& material) {
    if (!material) return {};
    for (const auto& [name, m] : TheLibrary().byName) {
        if (m == material) return name;
    }
    return {};
}

void Materials::Clear() {
    TheLibrary() = Library{};
}

Material Materials::FromJson(const Json& j, ValueContext& ctx) {
    Material m;
    if (!j.is_object()) {
        ctx.Error("expected a material name or an object of material keys");
        return m;
    }
    static const char* kKeys[] = {"color",   "emission",     "textureOffset", "textureScale",
                                  "pattern", "patternColor", "unlit"};
    // An unknown key is reported but does not stop the load; the known keys are still read.
    for (const auto& [key, value] : j.items()) {
        if (IsCommentKey(key)) continue;
        if (std::find(std::begin(kKeys), std::end(kKeys), key) == std::end(kKeys)) {
            ctx.Error("unknown material key '" + key + "'");
        }
    }
    for (const char* colorKey : {"color", "patternColor"}) {
        if (!j.contains(colorKey)) continue;
        glm::vec4& target = std::string_view(colorKey) == "color" ? m.color : m.patternColor;
        const Json& c = j[colorKey];
        // Three numbers set only the colour and keep the default alpha: [0.8, 0.1, 0.1] becomes
        // (0.8, 0.1, 0.1, target.a). Any other shape goes to the vec4 loader, which deals with
        // faults.
        if (c.is_array() && c.size() == 3) {
            glm::vec3 rgb = target;
            FieldTraits<glm::vec3>::Load(rgb, c, ctx);
            target = glm::vec4(rgb, target.a);
        } else {
            FieldTraits<glm::vec4>::Load(target, c, ctx);
        }
    }
    LoadKey(j, "emission", m.emission, ctx);
    LoadKey(j, "textureOffset", m.textureOffset, ctx);
    LoadKey(j, "textureScale", m.textureScale, ctx);
    LoadKey(j, "pattern", m.pattern, ctx);
    LoadKey(j, "unlit", m.unlit, ctx);
    return m;
}

Json Materials::ToJson(const Material& m) {
    Json j = Json::object();
    j["color"] = FieldTraits<glm::vec4>::Save(m.color);
    j["emission"] = FieldTraits<glm::vec3>::Save(m.emission);
    j["textureOffset"] = FieldTraits<glm::vec2>::Save(m.textureOffset);
    j["textureScale"] = FieldTraits<glm::vec2>::Save(m.textureScale);
    j["pattern"] = FieldTraits<SurfacePattern>::Save(m.pattern);
    j["patternColor"] = FieldTraits<glm::vec4>::Save(m.patternColor);
    j["unlit"] = m.unlit;
    return j;
}

void FieldTraits<MaterialRef>::Load(MaterialRef& out, const Json& j, ValueContext& ctx) {
    if (j.is_null()) {
        out = nullptr;
    } else if (j.is_string()) {
        out = Materials::Find(j.get<std::string>());
        if (!out) ctx.Error("no material named '" + j.get<std::string>() + "'");
    } else {
        // Each in-place object makes its own material, so two identical descriptions are not
        // shared.
        out = std::make_shared<Material>(Materials::FromJson(j, ctx));
    }
}

Json FieldTraits<MaterialRef>::Save(const MaterialRef& m) {
    if (!m) return nullptr;
    // Saving the name keeps the sharing on reload. An unnamed material used in two places is
    // written out twice and loads as two separate materials.
    const std::string name = Materials::NameOf(m);
    return name.empty() ? Materials::ToJson(*m) : Json(name);
}

}  // namespace lk
