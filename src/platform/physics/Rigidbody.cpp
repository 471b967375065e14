/*
 * Passes pushes and velocity changes on a game object to the physics body of its collider. Writes
 * go through SyncedCollider, which has the physics system sync the collider first; reading the
 * velocity skips that step. No body id is kept here, so each call looks the collider up again, and
 * without one it does nothing or returns zero.
 */
#include "platform/physics/Rigidbody.h"

#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Reflection.h"

namespace lk {

// The colliders of the object look up the rigidbody they drive only when one comes or goes.
void Rigidbody::Awake() {
    if (PhysicsSystem* system = PhysicsSystem::Of(world())) system->RigidbodyChanged(gameObject());
}

void Rigidbody::OnDestroy() {
    if (PhysicsSystem* system = PhysicsSystem::Of(world())) system->RigidbodyChanged(gameObject());
}

Collider* Rigidbody::SyncedCollider() const {
    PhysicsSystem* system = PhysicsSystem::Of(world());
    Collider* collider = GetComponent<Collider>();
    // A null body id counts as no collider. Callers that get a pointer back can therefore use the
    // world's PhysicsSystem without testing it again.
    if (!system || !collider || collider->body().IsNull()) return nullptr;
    system->Sync(*collider);
    return collider;
}

void Rigidbody::AddForce(glm::vec3 force, ForceMode mode) {
    Collider* collider = SyncedCollider();
    if (!collider) return;
    PhysicsWorld& physics = PhysicsSystem::Of(world())->physics();
    // The physics world divides by mass, so the modes that ignore mass multiply by it beforehand:
    // a VelocityChange of 3 m/s on a 2 kg body becomes an impulse of 6.
    float massScale = mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange
                          ? physics.Mass(collider->body())
                          : 1.0f;
    if (mode == ForceMode::Force || mode == ForceMode::Acceleration) {
        physics.AddForce(collider->body(), force * massScale);
    } else {
        physics.AddImpulse(collider->body(), force * massScale);
    }
}

glm::vec3 Rigidbody::velocity() const {
    Collider* collider = GetComponent<Collider>();
    PhysicsSystem* system = PhysicsSystem::Of(world());
    return collider && system ? system->physics().Velocity(collider->body()) : glm::vec3(0.0f);
}

void Rigidbody::SetVelocity(glm::vec3 velocity) {
    if (Collider* collider = SyncedCollider())
        PhysicsSystem::Of(world())->physics().SetVelocity(collider->body(), velocity);
}

LK_REGISTER_COMPONENT(Rigidbody) {
    type.Field("mass", &Rigidbody::mass);
    type.Field("drag", &Rigidbody::drag);
    type.Field("useGravity", &Rigidbody::useGravity);
    type.Field("isKinematic", &Rigidbody::isKinematic);
}

}  // namespace lk
