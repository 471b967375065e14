#pragma once
// The character capsule: an upright capsule moved by Move with collide-and-slide (see
// PhysicsWorld::MoveCharacter), never by forces. It is a collider: rays hit it, it enters
// trigger volumes (they receive it as the other collider), it blocks simulated bodies.
// Disabling the component takes the capsule out of the world and makes Move do nothing.
//
// Its pose follows the transform like any collider, so a character parented to a moving
// platform rides it: the platform carries the transform and the capsule goes along. Rotation
// never tilts the capsule. `center` is its offset in the object's frame; the radius grows with
// the larger of the X and Z scales, the height (total, caps included) with the Y scale.
// Changing the height keeps the capsule's centre where it is.
#include "platform/physics/Collider.h"

namespace lk {

class CharacterController : public Collider {
public:
    float height = 2.0f;
    float radius = 0.5f;
    float stepOffset = 0.3f;   // highest ledge walked onto
    float slopeLimit = 45.0f;  // degrees: steeper ground is a wall
    float skinWidth = 0.08f;   // gap kept between the capsule and what it touches

    // Moves by `motion` (metres, world axes) and returns the CollisionFlags of the move.
    uint32_t Move(glm::vec3 motion);
    bool isGrounded() const;                          // the last move touched something below
    uint32_t collisionFlags() const;                  // of the last move
    glm::vec3 velocity() const { return velocity_; }  // of the last move, metres per second

protected:
    ShapeKey MakeShapeKey(glm::vec3 scale) const override;
    ShapeDef MakeShape(glm::vec3 scale) const override;

private:
    glm::vec3 velocity_{0.0f};
};

}  // namespace lk
