/*
 * Moves a capsule body through the physics world on request and carries the displacement it
 * achieved over to the object's transform. Move first syncs transforms into physics, then moves
 * the body, then writes the transform and reports that write back through SyncMoved. The ground
 * and collision queries only read what the physics world holds for the body.
 */
#include "platform/physics/CharacterController.h"

#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/runtime/Time.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Reflection.h"

namespace lk {

uint32_t CharacterController::Move(glm::vec3 motion) {
    PhysicsSystem* system = PhysicsSystem::Of(world());
    if (!system || body().IsNull() || !isActiveAndEnabled()) return CollisionNone;
    // Everything it may meet stands where its transform says, this one included.
    system->SyncTransforms();
    PhysicsWorld& physics = system->physics();
    glm::vec3 before = physics.GetPose(body()).position;
    uint32_t flags = physics.MoveCharacter(body(), motion);
    // Applying the difference, not the body's pose, keeps any offset between the body and the
    // object's origin.
    glm::vec3 moved = physics.GetPose(body()).position - before;
    // Read before SetPosition, so SyncMoved receives the version that preceded this write.
    const uint64_t versionBeforeMove = Transform::latestVersion();
    transform().SetPosition(transform().position() + moved);
    system->SyncMoved(*this, versionBeforeMove);
    float dt = Time::deltaTime();
    // Measures the distance really covered, not the one asked for: 0.1 m in 0.02 s is 5 m/s.
    velocity_ = dt > 0 ? moved / dt : glm::vec3(0.0f);
    return flags;
}

bool CharacterController::isGrounded() const {
    PhysicsSystem* system = PhysicsSystem::Of(world());
    return system && system->physics().IsGrounded(body());
}

uint32_t CharacterController::collisionFlags() const {
    PhysicsSystem* system = PhysicsSystem::Of(world());
    return system ? system->physics().CharacterCollisionFlags(body()) : CollisionNone;
}

Collider::ShapeKey CharacterController::MakeShapeKey(glm::vec3 scale) const {
    // Only the scaled radius and height enter the key; changing stepOffset, slopeLimit or
    // skinWidth leaves it equal.
    ShapeDef shape = MakeShape(scale);
    return {shape.radius, shape.height};
}

ShapeDef CharacterController::MakeShape(glm::vec3 scale) const {
    return UprightCapsule(radius, height, scale);
}

LK_REGISTER_COMPONENT(CharacterController) {
    type.Field("center", &CharacterController::center);
    type.Field("height", &CharacterController::height);
    type.Field("radius", &CharacterController::radius);
    type.Field("stepOffset", &CharacterController::stepOffset);
    type.Field("slopeLimit", &CharacterController::slopeLimit);
    type.Field("skinWidth", &CharacterController::skinWidth);
}

}  // namespace lk
