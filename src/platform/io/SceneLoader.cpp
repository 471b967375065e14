// Scene files: parsing, building detached object trees, prefab instances, deferred references.
//
// Sections: faults and context · objects · components · prefabs and overrides · files · Resources
#include "platform/io/SceneLoader.h"
#include "BuildPaths.h"

#include <algorithm>
#include <map>
#include <set>

#include "platform/core/Log.h"
#include "platform/io/DataFile.h"
#include "platform/scene/Layers.h"
#include "platform/scene/Reflection.h"

namespace lk {

// ---- faults and context ----------------------------------------------------------------------

std::string LoadFault::ToString() const {
    // Empty parts drop out: "a.json: Door1 [Door.speed]: unknown field" with all four, "a.json:
    // cannot read the file" with only file and message.
    std::string s = file;
    if (!object.empty()) s += ": " + object;
    if (!field.empty()) s += " [" + field + "]";
    return s + ": " + message;
}

namespace {

// A reference read before the tree is complete. It waits here until ResolveAll, because its path
// may name an object that comes later in the file.
struct PendingRef {
    std::string path;
    // Receives the object at `path`, or null when there is none.
    std::function<void(GameObject*)> assign;
    std::string object, field;  // where it was written, for the fault
    const Component* owner;     // the component whose field holds the reference
    std::string member;
};

// The state of building one file. Error stamps each fault with the current object and field, so
// callers set At and Field before they load anything that can fail. `faults` is held by reference
// and must outlive the context. A prefab's file gets a context of its own, so its references
// resolve against its own roots.
class FileContext : public ValueContext {
public:
    FileContext(std::string file, std::vector<LoadFault>& faults, int depth)
        : file_(std::move(file)), faults_(faults), depth_(depth) {}

    void Error(const std::string& message) override {
        faults_.push_back({file_, object_, field_, message});
    }
    void Resolve(const std::string& path, std::function<void(GameObject*)> assign) override {
        // Copies the current position, since the context will have moved on to other objects by
        // the time the reference is resolved.
        pending_.push_back({path, std::move(assign), object_, field_, owner_, member_});
    }
    // The field about to be loaded. A field written twice in one file (a prefab instance's
    // entry and an override) keeps only the last value: the references still pending from the
    // first write point into storage the second write has replaced, so they are dropped.
    void LoadingField(const Component* owner, const std::string& member) {
        owner_ = owner;
        member_ = member;
        std::erase_if(pending_,
                      [&](const PendingRef& r) { return r.owner == owner && r.member == member; });
    }
    // Leaving out `field` clears it, so a fault about the object does not carry the name of the
    // last field loaded.
    void At(std::string object, std::string field = {}) {
        object_ = std::move(object);
        field_ = std::move(field);
    }
    void Field(std::string field) { field_ = std::move(field); }
    const std::string& file() const { return file_; }
    int depth() const { return depth_; }

    // Needs the finished roots, after children and overrides. Each reference gets its recorded
    // position back first, so a fault raised by `assign` points at the field that holds the
    // reference. `assign` must not call Resolve, because growing pending_ would invalidate this
    // loop.
    void ResolveAll(const std::vector<std::unique_ptr<GameObject>>& roots) {
        for (auto& ref : pending_) {
            object_ = ref.object;
            field_ = ref.field;
            ref.assign(Find(roots, ref.path));
        }
        pending_.clear();
    }

private:
    static GameObject* Find(const std::vector<std::unique_ptr<GameObject>>& roots,
                            std::string_view path) {
        // A leading '/' is optional. "/Door1/Panel" picks the root "Door1" and asks it for
        // "Panel"; "Door1" alone has no slash and gives the root itself.
        if (!path.empty() && path.front() == '/') path.remove_prefix(1);
        const size_t slash = path.find('/');
        const std::string_view first = path.substr(0, slash);
        for (const auto& root : roots) {
            if (root->name() != first) continue;
            return slash == std::string_view::npos ? root.get()
                                                   : root->Find(path.substr(slash + 1));
        }
        return nullptr;
    }

    std::string file_;
    std::vector<LoadFault>& faults_;
    std::string object_, field_;
    std::vector<PendingRef> pending_;
    const Component* owner_ = nullptr;
    std::string member_;
    int depth_;
};

// Depth counts files, not objects: a scene or a directly loaded template is 0 and each prefab
// inside adds 1, so depth 16 still loads and 17 is a fault.
constexpr int kMaxPrefabDepth = 16;
constexpr long kMaxObjectDepth = 128;  // deeper trees are faults, not a stack overflow

std::unique_ptr<GameObject> BuildObject(const Json& desc, const std::string& parentPath,
                                        FileContext& ctx);
// Declared ahead because building is recursive across files: BuildObject calls LoadPrefab, which
// builds the prefab's file through BuildObject again.
const GameObject* LoadPrefab(const std::string& resourcePath, FileContext& ctx);

// ---- objects ----------------------------------------------------------------------------------

void ApplyVec3(const Json& desc, const char* key, FileContext& ctx,
               const std::function<void(glm::vec3)>& set) {
    // An absent key keeps the current value, which on a prefab instance is the one copied from the
    // template.
    if (!desc.contains(key)) return;
    ctx.Field(key);
    glm::vec3 v{};
    bool ok = detail::LoadArgument(v, desc[key], ctx);
    if (ok) set(v);
    ctx.Field({});
}

// Loads a component entry's fields (all keys but "type") into `component`.
void ApplyComponentFields(const Json& entry, Component& component, const ComponentType& type,
                          FileContext& ctx) {
    for (auto it = entry.begin(); it != entry.end(); ++it) {
        const std::string& key = it.key();
        if (key == "type" || IsCommentKey(key)) continue;
        ctx.Field(type.name() + "." + key);
        // Handled before the field lookup, so it works for every component type without being a
        // registered field.
        if (key == "enabled") {
            if (!it->is_boolean()) {
                ctx.Error("expected true or false");
            } else {
                component.SetEnabled(it->get<bool>());
            }
            continue;
        }
        const FieldInfo* field = type.FindField(key);
        if (!field) {
            ctx.Error("unknown field");
            continue;
        }
        // Must come before the load: it drops references left from an earlier write to this field
        // and marks the new ones as belonging to it. The call after the load ends that ownership.
        ctx.LoadingField(&component, key);
        field->load(component, *it, ctx);
        ctx.LoadingField(nullptr, {});
    }
    ctx.Field({});
}

// Applies the keys of an object description that may also appear in overrides.
void ApplyCommon(const Json& desc, GameObject& object, FileContext& ctx, bool modifyExisting) {
    if (desc.contains("tag")) {
        ctx.Field("tag");
        if (desc["tag"].is_string())
            object.SetTag(desc["tag"].get<std::string>());
        else
            ctx.Error("expected a string");
    }
    if (desc.contains("layer")) {
        ctx.Field("layer");
        const Json& l = desc["layer"];
        // A layer is given by name or whole number. Other types, 8.0 included, become -1 and fail
        // the range test. A number only has to be in range; it needs no name.
        int layer = l.is_string() ? Layers::NameToLayer(l.get<std::string>())
                                  : (l.is_number_integer() ? l.get<int>() : -1);
        if (layer < 0 || layer >= Layers::kCount)
            ctx.Error("unknown layer " + l.dump());
        else
            object.SetLayer(layer);
    }
    if (desc.contains("active")) {
        ctx.Field("active");
        if (desc["active"].is_boolean())
            object.SetActive(desc["active"].get<bool>());
        else
            ctx.Error("expected true or false");
    }
    Transform& t = object.transform();
    ApplyVec3(desc, "position", ctx, [&](glm::vec3 v) { t.SetLocalPosition(v); });
    ApplyVec3(desc, "rotation", ctx, [&](glm::vec3 v) { t.SetLocalEulerAngles(v); });
    ApplyVec3(desc, "scale", ctx, [&](glm::vec3 v) { t.SetLocalScale(v); });
    ctx.Field({});

    // Without this key an instance keeps its template's components untouched.
    if (!desc.contains("components")) return;
    const Json& list = desc["components"];
    if (!list.is_array()) {
        ctx.Field("components");
        ctx.Error("expected an array of components");
        ctx.Field({});
        return;
    }
    // A bad entry is skipped rather than ending the loop, so one load reports the faults of all
    // the entries.
    for (size_t i = 0; i < list.size(); ++i) {
        const Json& entry = list[i];
        ctx.Field("components[" + std::to_string(i) + "]");
        if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string()) {
            ctx.Error("a component needs a \"type\" name");
            continue;
        }
        const std::string typeName = entry["type"].get<std::string>();
        const ComponentType* type = TypeRegistry::Find(typeName);
        if (!type) {
            ctx.Error("unknown component type '" + typeName + "'");
            continue;
        }
        // An entry changes the first component of its type (the one references find).
        Component* target = modifyExisting ? TypeRegistry::FindOn(object, typeName) : nullptr;
        // A plain object has no target here, so two entries of one type make two components. On an
        // instance or in an override both entries change the same one, and a missing type is added
        // by the first.
        if (!target) target = &object.AddComponent(type->Create());
        ApplyComponentFields(entry, *target, *type, ctx);
    }
    ctx.Field({});
}

// A new key for objects must be listed here as well as handled, since an unlisted one is a fault
// and fails the whole file.
const std::set<std::string> kObjectKeys = {"name",     "tag",      "layer",    "active",
                                           "position", "rotation", "scale",    "components",
                                           "children", "prefab",   "overrides"};
// Name, children and prefab are left out, so an override can change an object's values and
// components but not rename it or reshape the tree.
const std::set<std::string> kOverrideKeys = {"tag",      "layer", "active",    "position",
                                             "rotation", "scale", "components"};

// ---- prefabs and overrides -------------------------------------------------------------------

void ApplyOverrides(const Json& overrides, GameObject& instance, const std::string& instancePath,
                    FileContext& ctx) {
    if (!overrides.is_object()) {
        ctx.At(instancePath, "overrides");
        ctx.Error("expected an object keyed by paths inside the prefab");
        return;
    }
    for (auto it = overrides.begin(); it != overrides.end(); ++it) {
        if (IsCommentKey(it.key())) continue;
        // An empty key means the instance itself. Other keys are paths below it, so "Panel" on
        // Door2 is reported as "Door2/Panel".
        GameObject* target = it.key().empty() ? &instance : instance.Find(it.key());
        const std::string path = instancePath + "/" + it.key();
        ctx.At(path);
        if (!target) {
            ctx.Error("the prefab has no object at '" + it.key() + "'");
            continue;
        }
        if (!it->is_object()) {
            ctx.Error("an override is an object");
            continue;
        }
        // Reports every forbidden key; ApplyCommon then ignores them and still checks the
        // permitted ones.
        for (auto k = it->begin(); k != it->end(); ++k)
            if (!kOverrideKeys.count(k.key()) && !IsCommentKey(k.key())) {
                ctx.Field(k.key());
                ctx.Error("not allowed in an override");
            }
        ApplyCommon(*it, *target, ctx, true);
    }
}

// Builds one object with its subtree, detached from any world. Null means a fault was recorded;
// the caller drops the object and carries on, so that one load reports as many faults as it can.
std::unique_ptr<GameObject> BuildObject(const Json& desc, const std::string& parentPath,
                                        FileContext& ctx) {
    ctx.At(parentPath.empty() ? "(object)" : parentPath + "/(object)");
    // Names cannot contain '/', so the slashes in the parent path measure the nesting. The test
    // comes before any recursion into children.
    if (std::count(parentPath.begin(), parentPath.end(), '/') >= kMaxObjectDepth) {
        ctx.Error("objects nested more than " + std::to_string(kMaxObjectDepth) + " deep");
        return nullptr;
    }
    if (!desc.is_object()) {
        ctx.Error("an object description is a JSON object");
        return nullptr;
    }
    if (!desc.contains("name") || !desc["name"].is_string() ||
        desc["name"].get<std::string>().empty()) {
        ctx.Error("every object needs a non-empty \"name\"");
        return nullptr;
    }
    const std::string name = desc["name"].get<std::string>();
    if (name.find('/') != std::string::npos) {
        ctx.Error("object names cannot contain '/': '" + name + "'");
        return nullptr;
    }
    const std::string path = parentPath.empty() ? name : parentPath + "/" + name;
    ctx.At(path);
    for (auto it = desc.begin(); it != desc.end(); ++it)
        if (!kObjectKeys.count(it.key()) && !IsCommentKey(it.key())) {
            ctx.Field(it.key());
            ctx.Error("unknown key");
        }
    ctx.Field({});

    std::unique_ptr<GameObject> object;
    const bool isInstance = desc.contains("prefab");
    if (isInstance) {
        ctx.Field("prefab");
        if (!desc["prefab"].is_string()) {
            ctx.Error("expected a resource path");
            return nullptr;
        }
        const GameObject* prefab = LoadPrefab(desc["prefab"].get<std::string>(), ctx);
        ctx.At(path);
        if (!prefab) return nullptr;
        // The template belongs to the cache and is shared by all its instances, so changes go to a
        // copy.
        object = CloneDetached(*prefab);
    } else {
        object = std::make_unique<GameObject>();
    }
    // Set after the copy, so the instance goes by the name in this file and paths such as
    // "Door2/Panel" find it.
    object->SetName(name);
    ApplyCommon(desc, *object, ctx, isInstance);

    if (desc.contains("children")) {
        const Json& children = desc["children"];
        if (!children.is_array()) {
            ctx.At(path, "children");
            ctx.Error("expected an array of objects");
        } else {
            // On an instance these children join the ones copied from the prefab.
            for (const auto& childDesc : children)
                if (auto child = BuildObject(childDesc, path, ctx))
                    object->AdoptDetached(std::move(child));
        }
    }
    // Applied last: overrides win over the instance's own component entries, and their paths can
    // also reach the children added above.
    if (isInstance && desc.contains("overrides"))
        ApplyOverrides(desc["overrides"], *object, path, ctx);
    return object;
}

// Paths identify objects, and a lookup stops at the first match, so siblings must differ in name.
// This runs on the finished tree and thus also catches an instance that adds a child "Panel" to a
// prefab that already has one.
void CheckUniqueNames(const std::vector<std::unique_ptr<GameObject>>& siblings,
                      const std::string& parentPath, FileContext& ctx) {
    std::set<std::string> seen;
    for (const auto& o : siblings) {
        const std::string path = parentPath.empty() ? o->name() : parentPath + "/" + o->name();
        if (!seen.insert(o->name()).second) {
            ctx.At(path);
            ctx.Error("duplicate path: two objects here are named '" + o->name() + "'");
        }
        CheckUniqueNames(o->children(), path, ctx);
    }
}

// ---- files ------------------------------------------------------------------------------------

LoadResult Build(const std::string& text, const std::string& label, int depth) {
    // Declared before the context, which writes straight into result.faults.
    LoadResult result;
    FileContext ctx(label, result.faults, depth);
    Json doc;
    try {
        doc = Json::parse(text);
    } catch (const Json::exception& e) {  // parse errors, and numbers past a double (1e400)
        ctx.Error(std::string("bad JSON: ") + e.what());
        return result;
    }
    if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array()) {
        ctx.Error("a scene file is an object with an \"objects\" array");
        return result;
    }
    for (auto it = doc.begin(); it != doc.end(); ++it)
        if (it.key() != "objects" && !IsCommentKey(it.key())) {
            ctx.At("", it.key());
            ctx.Error("unknown key");
        }
    std::vector<std::unique_ptr<GameObject>> roots;
    // Keeps building after a failed object to collect the faults of the rest.
    for (const auto& desc : doc["objects"])
        if (auto o = BuildObject(desc, "", ctx)) roots.push_back(std::move(o));
    CheckUniqueNames(roots, "", ctx);
    // Comes after all roots are built, so a reference may point forward in the file or into
    // another root.
    ctx.ResolveAll(roots);
    // With any fault the roots stay behind and are destroyed on return, so callers never get half
    // a scene.
    if (result.faults.empty()) result.roots = std::move(roots);
    return result;
}

LoadResult BuildFile(const std::filesystem::path& file, int depth) {
    const std::optional<std::string> text = ReadTextFile(file);
    if (!text) {
        LoadResult r;
        r.faults.push_back({file.string(), "", "", "cannot read the file"});
        return r;
    }
    return Build(*text, file.string(), depth);
}

// ---- Resources ----------------------------------------------------------------------------------

struct Cache {
    std::filesystem::path root = LK_RESOURCE_DIR;
    std::filesystem::path overlay;
    // Owns the templates. Pointers returned by Load point in here and die when the cache is
    // cleared.
    std::map<std::string, std::unique_ptr<GameObject>, std::less<>> templates;
    // Faults of each path's latest failed load; a later success removes the entry.
    std::map<std::string, std::vector<LoadFault>, std::less<>> faults;
    // Paths being built right now. If A includes B and B includes A, A is still in the set when B
    // asks for it, which ends the recursion with a fault.
    std::set<std::string, std::less<>> loading;  // prefab cycle guard
};
Cache& TheCache() {
    static Cache cache;
    return cache;
}

// Returns the cached template or builds and caches it. Failures are not cached as results: the
// next call reads the file again, so a corrected file loads without clearing the cache.
const GameObject* LoadTemplate(std::string_view resourcePath, int depth,
                               std::vector<LoadFault>* faultsOut) {
    Cache& cache = TheCache();
    if (auto it = cache.templates.find(resourcePath); it != cache.templates.end())
        return it->second.get();
    const std::string key(resourcePath);
    std::vector<LoadFault> faults;
    if (!StaysInsideFolder(key)) {
        faults.push_back({key, "", "prefab", "names a file outside the resources folder"});
    } else if (cache.loading.count(key)) {
        faults.push_back({key, "", "prefab", "prefab includes itself"});
    } else if (depth > kMaxPrefabDepth) {
        faults.push_back({key, "", "prefab", "prefabs nested too deep"});
    } else {
        cache.loading.insert(key);
        LoadResult r = BuildFile(Resources::PathOf(resourcePath), depth);
        cache.loading.erase(key);
        // Tested only when the build succeeded, because a failed one has no roots and would gain a
        // misleading second fault.
        if (r.ok() && r.roots.size() != 1)
            r.faults.push_back({Resources::PathOf(resourcePath).string(), "", "",
                                "a template file holds exactly one root object"});
        if (r.ok()) {
            // Taken before the move, which empties the vector's element but leaves the object at
            // the same address.
            const GameObject* root = r.roots.front().get();
            cache.templates[key] = std::move(r.roots.front());
            cache.faults.erase(key);
            return root;
        }
        faults = std::move(r.faults);
    }
    if (faultsOut) faultsOut->insert(faultsOut->end(), faults.begin(), faults.end());
    // In a cycle the inner call stores "includes itself" for the path first; the outer call then
    // replaces it with the full list.
    cache.faults[key] = std::move(faults);
    return nullptr;
}

const GameObject* LoadPrefab(const std::string& resourcePath, FileContext& ctx) {
    std::vector<LoadFault> faults;
    const GameObject* prefab = LoadTemplate(resourcePath, ctx.depth() + 1, &faults);
    if (!prefab) {
        ctx.Error("prefab '" + resourcePath + "' does not load");
        // Repeats the prefab's faults in this file, indented under the instance that asked for it.
        // Each further level of nesting indents once more.
        for (const auto& f : faults) ctx.Error("  " + f.ToString());
    }
    return prefab;
}

}  // namespace

LoadResult SceneLoader::LoadFile(const std::filesystem::path& file) const {
    return BuildFile(file, 0);
}

LoadResult SceneLoader::LoadText(const std::string& text, const std::string& fileLabel) const {
    return Build(text, fileLabel, 0);
}

void Resources::SetRoot(std::filesystem::path root) {
    // Templates are keyed by resource path, not by file, so those read from the old root must go.
    TheCache().root = std::move(root);
    ClearCache();
}

const std::filesystem::path& Resources::Root() {
    return TheCache().root;
}

void Resources::SetOverlay(std::filesystem::path folder) {
    TheCache().overlay = std::move(folder);
    ClearCache();
}

std::filesystem::path Resources::PathOf(std::string_view resourcePath) {
    const std::string file = std::string(resourcePath) + ".json";
    const Cache& cache = TheCache();
    // Decided file by file: "Maps/Map1" comes from the overlay if Maps/Map1.json exists there,
    // otherwise from the root.
    if (!cache.overlay.empty() && std::filesystem::exists(cache.overlay / file))
        return cache.overlay / file;
    return cache.root / file;
}

const GameObject* Resources::Load(std::string_view resourcePath) {
    std::vector<LoadFault> faults;
    const GameObject* t = LoadTemplate(resourcePath, 0, &faults);
    for (const auto& f : faults) Log::Error(f.ToString());
    return t;
}

// Also covers paths that failed as a prefab inside another file. Empty when the path loaded, was
// never tried, or the cache was cleared since.
std::vector<LoadFault> Resources::FaultsOf(std::string_view resourcePath) {
    auto& faults = TheCache().faults;
    auto it = faults.find(resourcePath);
    return it == faults.end() ? std::vector<LoadFault>{} : it->second;
}

void Resources::ClearCache() {
    // Instances already cloned are separate objects and stay; pointers to the templates themselves
    // become invalid.
    TheCache().templates.clear();
    TheCache().faults.clear();
}

}  // namespace lk
