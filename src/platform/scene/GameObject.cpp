/*
 * Maintains the object tree: owning pointers run down from the world's roots or a parent to its
 * children, and raw parent pointers run back up. Changes to activity, components or parentage
 * update this data first and then tell the world, which works out what is active. On a detached
 * object the same calls mostly just record the data.
 */
#include "platform/scene/GameObject.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/scene/Layers.h"
#include "platform/scene/World.h"

namespace lk {

GameObject::GameObject(std::string name) : name_(std::move(name)) {}

// Children go first so that no component outlives the object it belongs to.
GameObject::~GameObject() {
    children_.clear();
    components_.clear();
}

void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer >= Layers::kCount) {
        Log::Warning("SetLayer: layer " + std::to_string(layer) + " out of range on '" + path() +
                     "'");
        return;
    }
    layer_ = layer;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    // Only a real switch from off to on counts, since setting the same state returned above.
    if (active) ++activations_;
    // A root has no parent to hold it back, so it counts as having an active one.
    if (world_) world_->RefreshActive(*this, parent_ ? parent_->activeInHierarchy_ : true);
}

Component& GameObject::AddComponent(std::unique_ptr<Component> component) {
    Component& c = *component;
    // The owner must be set before waking, because Awake may already ask for gameObject() or its
    // siblings.
    c.owner_ = this;
    components_.push_back(std::move(component));
    if (world_ && activeInHierarchy_) {
        world_->WakeComponent(c);
        // Read after waking, so a component that disables itself in Awake is not enabled here.
        if (c.enabled_) world_->Enable(c);
    }
    return c;
}

GameObject& GameObject::AdoptDetached(std::unique_ptr<GameObject> child) {
    GameObject& ref = *child;
    // Sets no world on the child, which is why this is for detached trees only.
    child->parent_ = this;
    children_.push_back(std::move(child));
    return ref;
}

GameObject* GameObject::FindChild(std::string_view name) const {
    for (const auto& child : children_)
        if (child->name_ == name && !child->destroying_) return child.get();
    return nullptr;
}

GameObject* GameObject::Find(std::string_view path) const {
    const GameObject* at = this;
    while (!path.empty() && at) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        // An empty part stays on the same object, so "/A//B" finds the same as "A/B", and an empty
        // path returns this object.
        at = part.empty() ? at : at->FindChild(part);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<GameObject*>(at);
}

std::string GameObject::path() const {
    std::string p = name_;
    // Built from the leaf upwards: "Panel", then "Door/Panel", then "Map/Door/Panel".
    for (const GameObject* o = parent_; o; o = o->parent_) p = o->name_ + "/" + p;
    return p;
}

GameObject& GameObject::root() {
    GameObject* o = this;
    while (o->parent_) o = o->parent_;
    return *o;
}

void GameObject::VisitSubtree(const std::function<void(GameObject&)>& visit) {
    visit(*this);
    // Goes by index and rereads the size, so children appended by `visit` are visited too.
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->VisitSubtree(visit);
}

std::unique_ptr<GameObject> GameObject::DetachFromOwner() {
    // An object without a parent must be in a world, as its owner is then that world's root list.
    auto& siblings = parent_ ? parent_->children_ : world_->roots_;
    auto it = std::find_if(siblings.begin(), siblings.end(),
                           [this](const auto& o) { return o.get() == this; });
    // Ownership moves out before the emptied slot is erased; the caller must store the result or
    // the object dies with it.
    std::unique_ptr<GameObject> self = std::move(*it);
    siblings.erase(it);
    return self;
}

void GameObject::Reparent(GameObject* newParent, World* world) {
    std::unique_ptr<GameObject> self = DetachFromOwner();
    parent_ = newParent;
    if (newParent) {
        newParent->children_.push_back(std::move(self));
    } else {
        world->roots_.push_back(std::move(self));
    }
    // Every object holds its own world pointer, so a change of world has to reach the whole
    // subtree.
    if (world_ != world) VisitSubtree([world](GameObject& o) { o.world_ = world; });
    // Comes last because it relies on the new parent and world.
    if (world_) world_->RefreshActive(*this, parent_ ? parent_->activeInHierarchy_ : true);
}

void Destroy(GameObject* object) {
    // Null and detached objects are ignored; a detached object is freed by whoever owns it.
    if (object && object->world()) object->world()->DestroyLater(*object);
}

void Destroy(Component* component) {
    if (component && component->world()) component->world()->DestroyLater(*component);
}

void DontDestroyOnLoad(GameObject& object) {
    GameObject& root = object.root();
    if (&root != &object)
        Log::Warning("DontDestroyOnLoad: '" + object.path() +
                     "' is not a root; marking its root instead");
    root.survivesSceneLoad_ = true;
}

}  // namespace lk
