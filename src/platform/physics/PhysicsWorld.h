#pragma once
// The physics world: rigid bodies, trigger volumes, character capsules and queries, behind our
// own interface (Bullet does the work inside; no Bullet header is included here).
//
// Bodies are made from definition structs (PhysicsTypes.h) and named by ids with a generation.
// Every call with a stale or null id does nothing and returns a neutral value; bad definitions
// or arguments are reported in the log and corrected or refused.
//
// Contacts: after each Step, ContactEvents() lists what began or ended during it: a trigger
// enter when a trigger starts to overlap another body, its exit when they part, and a collision
// enter when two solid bodies, at least one of them dynamic, start to touch. Each is reported
// once per contact. Destroying or disabling a body forgets its contacts without exit events;
// once back, it reports new enters. Static bodies meet nothing static (two static bodies never
// report contacts), as only moving bodies (kinematic, dynamic, characters) are tested.
#include <memory>
#include <optional>
#include <vector>

#include "platform/physics/PhysicsTypes.h"

namespace lk {

class PhysicsWorld {
public:
    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // --- Bodies ---------------------------------------------------------------------------
    BodyId CreateBody(const BodyDef& def);
    BodyId CreateCharacter(const CharacterDef& def);
    void DestroyBody(BodyId id);
    bool IsValid(BodyId id) const;
    size_t BodyCount() const;
    void* UserData(BodyId id) const;

    // A disabled body stays valid but is out of the world: no contacts, no queries.
    void SetEnabled(BodyId id, bool enabled);

    // Places the body at once (queries see the new pose before the next step). Kinematic bodies
    // moved this way push dynamic bodies with the velocity the move implies over the next step.
    // Characters keep standing upright whatever rotation is given.
    void SetPose(BodyId id, const Pose& pose);
    Pose GetPose(BodyId id) const;

    void SetShape(BodyId id, const ShapeDef& shape);  // not for characters: SetCharacterSize
    void SetLayer(BodyId id, int layer);
    void SetTrigger(BodyId id, bool isTrigger);  // forgets the body's current contacts
    void SetBodyType(BodyId id, BodyType type);  // not for characters

    // Dynamic bodies. AddForce (newtons) acts over the next step: the step adds force * dt / mass
    // to the velocity. AddImpulse (newton-seconds) changes the velocity at once.
    void SetMass(BodyId id, float mass);
    float Mass(BodyId id) const;
    void SetGravityEnabled(BodyId id, bool useGravity);
    void SetLinearDrag(BodyId id, float drag);
    void AddForce(BodyId id, glm::vec3 force);
    void AddImpulse(BodyId id, glm::vec3 impulse);
    void SetVelocity(BodyId id, glm::vec3 velocity);
    glm::vec3 Velocity(BodyId id) const;

    // --- World ----------------------------------------------------------------------------
    void SetGravity(glm::vec3 gravity);  // m/s², default (0, -9.81, 0)
    glm::vec3 Gravity() const;
    // Layers 0..31; every pair collides until told otherwise. Symmetric.
    void SetLayersCollide(int layerA, int layerB, bool collide);
    bool LayersCollide(int layerA, int layerB) const;

    // One simulation step of dt seconds, then the contact events of that step.
    void Step(float dt);
    const std::vector<ContactEvent>& ContactEvents() const;

    // --- Queries (see QueryFilter for what they see) ----------------------------------------
    // The closest hit along the ray within maxDistance metres. A ray never hits the body it
    // starts inside, nor the back of a mesh triangle.
    std::optional<RayHit> RayCast(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                  const QueryFilter& filter = {}) const;
    // Bodies overlapping or touching the sphere, in id order.
    std::vector<BodyId> OverlapSphere(glm::vec3 center, float radius,
                                      const QueryFilter& filter = {}) const;
    bool CheckSphere(glm::vec3 center, float radius, const QueryFilter& filter = {}) const;

    // --- Characters -----------------------------------------------------------------------
    // Moves the capsule by displacement with collide-and-slide and returns the CollisionFlags of
    // this move. A disabled character does not move. Solid bodies block it as its layer
    // allows; triggers never do.
    uint32_t MoveCharacter(BodyId id, glm::vec3 displacement);
    uint32_t CharacterCollisionFlags(BodyId id) const;  // of the last move
    bool IsGrounded(BodyId id) const;                   // the last move touched something below
    // Height changes keep the capsule's centre where it is.
    void SetCharacterSize(BodyId id, float radius, float height);
    void SetCharacterLimits(BodyId id, float skinWidth, float stepOffset, float slopeLimit);

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace lk
