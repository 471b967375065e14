#pragma once
// Scene objects: a name, a tag, a layer, an active flag, a transform, components and children.
//
// An object either belongs to a world (a root of it or under such a root) or is detached: a
// template being built by the scene loader or held as a prefab, whose components never run.
// Parents own their children; the world owns its roots.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/scene/Transform.h"

namespace lk {

class World;

class GameObject final : public Object {
public:
    explicit GameObject(std::string name = "GameObject");
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void SetLayer(int layer);

    bool activeSelf() const { return activeSelf_; }
    int activationCount() const { return activations_; }  // times SetActive switched it on
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    World* world() const { return world_; }
    Ref<GameObject> handle() { return Ref<GameObject>(this); }

    // Components. A component added to an active object wakes at once.
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        return static_cast<T&>(AddComponent(std::make_unique<T>(std::forward<Args>(args)...)));
    }
    Component& AddComponent(std::unique_ptr<Component> component);
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    // Hierarchy.
    GameObject* parent() const { return parent_; }
    const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
    GameObject* FindChild(std::string_view name) const;
    GameObject* Find(std::string_view path) const;  // "A/B/C" below this object
    std::string path() const;                       // from its root, e.g. "Map/Door/Panel"
    GameObject& root();

    // Adds a child to this detached object (templates being built; nothing runs).
    GameObject& AdoptDetached(std::unique_ptr<GameObject> child);

    // Objects marked so survive scene loads (only roots can be marked).
    bool survivesSceneLoad() const { return survivesSceneLoad_; }
    bool destroying() const { return destroying_; }

private:
    friend class Transform;
    friend class World;
    friend class Component;
    friend void DontDestroyOnLoad(GameObject& object);
    void VisitSubtree(const std::function<void(GameObject&)>& visit);
    // Moves ownership of this object under `newParent` (null: a root of `world`).
    void Reparent(GameObject* newParent, World* world);
    std::unique_ptr<GameObject> DetachFromOwner();

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    int activations_ = 0;
    bool activeInHierarchy_ = false;  // only objects in a world are active in a hierarchy
    bool survivesSceneLoad_ = false;
    bool destroying_ = false;
    World* world_ = nullptr;
    GameObject* parent_ = nullptr;
    Transform transform_{*this};
    std::vector<std::unique_ptr<Component>> components_;
    std::vector<std::unique_ptr<GameObject>> children_;
};

// Unity-style free functions on the current world.
// Destroy: at the end of the frame (the object keeps working until then).
void Destroy(GameObject* object);
void Destroy(Component* component);
// Deep copy of a subtree with its components and registered field values; references inside the
// copy point into the copy. The copy joins the parent's world (or the current world as a root).
GameObject& Instantiate(const GameObject& original, Transform* parent = nullptr);
GameObject& Instantiate(const GameObject& original, const glm::vec3& position,
                        const glm::quat& rotation, Transform* parent = nullptr);
void DontDestroyOnLoad(GameObject& object);
// The same deep copy, detached from any world (for templates and the scene loader).
std::unique_ptr<GameObject> CloneDetached(const GameObject& original);

// ---- templates ---------------------------------------------------------------------------------

template <class T>
T* GameObject::GetComponent() const {
    for (const auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroying_) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> found;
    for (const auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroying_) found.push_back(t);
    return found;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_ && world_) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (const auto& child : children_)
        if (auto* t = child->template GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> found;
    if (!includeInactive && !activeInHierarchy_ && world_) return found;
    for (auto* t : GetComponents<T>()) found.push_back(t);
    for (const auto& child : children_)
        for (auto* t : child->template GetComponentsInChildren<T>(includeInactive))
            found.push_back(t);
    return found;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (auto* t = o->GetComponent<T>()) return t;
    return nullptr;
}

template <class T>
T* Component::GetComponent() const {
    return owner_->GetComponent<T>();
}

}  // namespace lk
