#pragma once
// The physics system of a world: owns the PhysicsWorld and keeps it in step with the scene.
//
// Each fixed step it pushes what changed on the enabled colliders' objects (pose, scale and
// shape, layer, trigger flag, rigidbody settings), steps the simulation, writes simulated
// bodies' poses back into their transforms, then delivers the contact events: OnTriggerEnter,
// OnTriggerExit and OnCollisionEnter go to every component of both objects, disabled ones
// included, as long as the receiving object is still active (callbacks may deactivate or
// destroy objects). Before each frame's Update it pushes poses again, so that queries and
// character moves see where tweens, paths and parents put things last frame.
//
// Poses are read again only where a transform moved, and not at all while no transform moved
// anywhere since the last sync; the settings, plain fields code may write at any time, are
// compared on every sync.
//
// Add it to the world before loading scenes: world.AddSystem<PhysicsSystem>(). Colliders in a
// world without one do nothing, and queries there find nothing.
#include <vector>

#include "platform/physics/PhysicsWorld.h"
#include "platform/runtime/System.h"

namespace lk {

class Collider;
class GameObject;
class World;

class PhysicsSystem : public System {
public:
    static PhysicsSystem* Of(const World* world);
    static PhysicsSystem* Current();  // of the current world, or null

    PhysicsWorld& physics() { return physics_; }
    const PhysicsWorld& physics() const { return physics_; }
    Collider* ColliderOf(BodyId body) const;

    void FixedStep(float fixedDelta) override;
    void PreUpdate(float delta) override;

    // Brings the bodies of all enabled colliders up to date with their objects; cheap for
    // those that did not change.
    void SyncTransforms();
    void Sync(Collider& collider);
    // After a character move placed the mover: when nothing else moved since the last sync,
    // every body is still in step.
    void SyncMoved(Collider& mover, uint64_t versionBeforeMove);

    // The collider's lifecycle (Collider::OnEnable, OnDisable, OnDestroy).
    void Attach(Collider& collider);
    void Detach(Collider& collider);
    void Forget(Collider& collider);
    // A Rigidbody came to or left the object (Rigidbody::Awake, OnDestroy).
    void RigidbodyChanged(GameObject& object);

private:
    void CreateBody(Collider& collider);
    void Sync(Collider& collider, bool mayHaveMoved);
    void PullSimulatedPoses();
    void DeliverContacts();

    PhysicsWorld physics_;
    std::vector<Collider*> colliders_;  // the enabled ones, on active objects
    uint64_t syncedVersion_ = 0;        // Transform::latestVersion() at the last full sync
};

}  // namespace lk
