/*
 * Hands a collider's enable, disable and destroy callbacks to the physics system of its world,
 * doing nothing where there is none, and answers contact questions through the other collider.
 */
#include "platform/physics/Collider.h"

#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"

namespace lk {

Rigidbody* Collider::attachedRigidbody() const {
    Rigidbody* rigidbody = GetComponent<Rigidbody>();
    // With two colliders on one object the second gets null here, so its body is not driven by the
    // rigidbody.
    return rigidbody && GetComponent<Collider>() == this ? rigidbody : nullptr;
}

void Collider::OnEnable() {
    if (PhysicsSystem* system = PhysicsSystem::Of(world())) system->Attach(*this);
}

void Collider::OnDisable() {
    if (PhysicsSystem* system = PhysicsSystem::Of(world())) system->Detach(*this);
}

void Collider::OnDestroy() {
    if (PhysicsSystem* system = PhysicsSystem::Of(world())) system->Forget(*this);
}

GameObject& Collision::gameObject() const {
    return collider->gameObject();
}
Transform& Collision::transform() const {
    return collider->transform();
}
Rigidbody* Collision::rigidbody() const {
    return collider->attachedRigidbody();
}

}  // namespace lk
