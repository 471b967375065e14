/*
 * Answers game code's ray, sphere, layer and gravity calls through the physics system of the
 * current world. A query turns its mask and trigger choice into a filter, and the bodies found are
 * mapped back to their colliders. With no current system, queries find nothing and setters have no
 * effect.
 */
#include "platform/physics/Physics.h"

#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/scene/GameObject.h"

namespace lk {

namespace {

QueryFilter FilterFor(int layerMask, QueryTriggerInteraction triggers) {
    QueryFilter filter;
    filter.layerMask = uint32_t(layerMask);
    // The global switch is read on each call, so changing it affects the next query. An explicit
    // Ignore or Collide overrides it.
    filter.includeTriggers = triggers == QueryTriggerInteraction::UseGlobal
                                 ? Physics::queriesHitTriggers
                                 : triggers == QueryTriggerInteraction::Collide;
    return filter;
}

}  // namespace

GameObject* RaycastHit::gameObject() const {
    return collider ? &collider->gameObject() : nullptr;
}
Transform* RaycastHit::transform() const {
    return collider ? &collider->transform() : nullptr;
}
Rigidbody* RaycastHit::rigidbody() const {
    return collider ? collider->attachedRigidbody() : nullptr;
}

bool Physics::Raycast(glm::vec3 origin, glm::vec3 direction, RaycastHit& hit, float maxDistance,
                      int layerMask, QueryTriggerInteraction triggers) {
    PhysicsSystem* system = PhysicsSystem::Current();
    if (!system) return false;
    std::optional<RayHit> found =
        system->physics().RayCast(origin, direction, maxDistance, FilterFor(layerMask, triggers));
    // On a miss, as without a system, the caller's hit keeps its earlier contents, so it must be
    // read only after a true result.
    if (!found) return false;
    hit = RaycastHit{system->ColliderOf(found->body), found->point, found->normal, found->distance};
    return true;
}

bool Physics::Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    // The hit is filled in and dropped; this overload costs the same as the one that reports it.
    RaycastHit hit;
    return Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

bool Physics::CheckSphere(glm::vec3 center, float radius, int layerMask,
                          QueryTriggerInteraction triggers) {
    PhysicsSystem* system = PhysicsSystem::Current();
    return system && system->physics().CheckSphere(center, radius, FilterFor(layerMask, triggers));
}

std::vector<Collider*> Physics::OverlapSphere(glm::vec3 center, float radius, int layerMask,
                                              QueryTriggerInteraction triggers) {
    std::vector<Collider*> colliders;
    PhysicsSystem* system = PhysicsSystem::Current();
    if (!system) return colliders;
    for (BodyId body :
         system->physics().OverlapSphere(center, radius, FilterFor(layerMask, triggers)))
        colliders.push_back(system->ColliderOf(body));
    return colliders;
}

void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (PhysicsSystem* system = PhysicsSystem::Current())
        system->physics().SetLayersCollide(layerA, layerB, !ignore);
}

bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) {
    PhysicsSystem* system = PhysicsSystem::Current();
    // Without a system no pair counts as ignored, which matches IgnoreLayerCollision having had no
    // effect.
    return system && !system->physics().LayersCollide(layerA, layerB);
}

glm::vec3 Physics::gravity() {
    PhysicsSystem* system = PhysicsSystem::Current();
    // The fallback is a constant: a SetGravity made while there is no system is not remembered and
    // does not show up here.
    return system ? system->physics().Gravity() : glm::vec3(0, -9.81f, 0);
}

void Physics::SetGravity(glm::vec3 gravity) {
    if (PhysicsSystem* system = PhysicsSystem::Current()) system->physics().SetGravity(gravity);
}

}  // namespace lk
