// Instantiate: deep copies of subtrees, with references inside the copy remapped to the copy.
#include <unordered_map>

#include "platform/core/Log.h"
#include "platform/scene/Reflection.h"
#include "platform/scene/World.h"

namespace lk {
namespace {

class CopyMap : public CloneMap {
public:
    std::unordered_map<Object*, Object*> map;
    // Objects outside the copied subtree, and null, map to themselves, so references to them are
    // kept as they are.
    Object* Map(Object* original) const override {
        auto it = map.find(original);
        return it == map.end() ? original : it->second;
    }
};

// First pass of a copy: builds the objects and components and records each original with its copy.
// Field values are left for later; `pairs` lists the components that still need them.
std::unique_ptr<GameObject> CopyTree(const GameObject& original, CopyMap& map,
                                     std::vector<std::pair<const Component*, Component*>>& pairs) {
    auto copy = std::make_unique<GameObject>(original.name());
    copy->SetTag(original.tag());
    copy->SetLayer(original.layer());
    // A new object starts active, so this changes something only for an inactive original, and the
    // copy's activation count stays 0.
    copy->SetActive(original.activeSelf());
    const Transform& t = original.transform();
    copy->transform().SetLocalPosition(t.localPosition());
    copy->transform().SetLocalRotation(t.localRotation());
    copy->transform().SetLocalScale(t.localScale());
    map.map[const_cast<GameObject*>(&original)] = copy.get();
    // Transforms are mapped as well, so a field that refers to one inside the subtree can follow
    // it to the copy.
    map.map[const_cast<Transform*>(&t)] = &copy->transform();
    for (const auto& c : original.components()) {
        const ComponentType* type = TypeRegistry::Of(*c);
        if (!type) {
            Log::Warning("Instantiate: a component of '" + original.path() +
                         "' has no registered type and is not copied");
            continue;
        }
        std::unique_ptr<Component> made = type->Create();
        made->SetEnabled(c->enabled());
        Component& added = copy->AddComponent(std::move(made));  // detached: nothing runs yet
        map.map[c.get()] = &added;
        pairs.emplace_back(c.get(), &added);
    }
    for (const auto& child : original.children()) {
        copy->AdoptDetached(CopyTree(*child, map, pairs));
    }
    return copy;
}

}  // namespace

std::unique_ptr<GameObject> CloneDetached(const GameObject& original) {
    CopyMap map;
    std::vector<std::pair<const Component*, Component*>> pairs;
    std::unique_ptr<GameObject> copy = CopyTree(original, map, pairs);
    // Second pass, run once the map is complete: a component on the root may refer to a child that
    // was copied after it.
    for (auto& [from, to] : pairs) CopyFields(*from, *to, map);
    return copy;
}

GameObject& Instantiate(const GameObject& original, Transform* parent) {
    // Fields are filled in while the copy is detached, so they hold their values by the time
    // attaching it wakes its components.
    std::unique_ptr<GameObject> copy = CloneDetached(original);
    // With no parent, or one that is itself detached, the copy becomes a root of the current
    // world.
    if (parent && parent->gameObject().world()) {
        return parent->gameObject().world()->AttachUnder(std::move(copy), parent->gameObject());
    }
    return World::Current().AddRoot(std::move(copy));
}

GameObject& Instantiate(const GameObject& original, const glm::vec3& position,
                        const glm::quat& rotation, Transform* parent) {
    std::unique_ptr<GameObject> copy = CloneDetached(original);
    // The pose is world space: set it once the copy hangs under its parent, before it wakes.
    copy->SetActive(false);
    // Taken from the original because the copy's own flag has just been cleared.
    const bool active = original.activeSelf();
    GameObject& placed =
        parent && parent->gameObject().world()
            ? parent->gameObject().world()->AttachUnder(std::move(copy), parent->gameObject())
            : World::Current().AddRoot(std::move(copy));
    placed.transform().SetPosition(position);
    placed.transform().SetRotation(rotation);
    // For an active original this is what wakes the copy, now in its final pose; it also raises
    // the copy's activation count to 1. For an inactive one it does nothing.
    placed.SetActive(active);
    return placed;
}

}  // namespace lk
