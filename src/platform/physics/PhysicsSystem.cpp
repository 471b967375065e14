// The physics system: collider sync, stepping, writing poses back, contact delivery.
#include "platform/physics/PhysicsSystem.h"

#include <cstring>

#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

namespace lk {

namespace {

// Where a collider's object wants its body: the shape centre and the object's rotation.
Pose ColliderPose(const Collider& collider) {
    const Transform& transform = collider.transform();
    return Pose{transform.TransformPoint(collider.center), transform.rotation()};
}

bool SamePose(const Pose& a, const Pose& b) {
    // The comparison is exact. With a tolerance, a slowly moving object's body would lag behind
    // its transform until the difference grew large enough.
    return a.position == b.position && a.rotation == b.rotation;
}

// Bytewise, for the settings compared on every sync: a few wide compares, and a NaN read
// again is no change.
template <typename T>
bool Same(const T& a, const T& b) {
    // T must have no padding, whose bytes could differ between equal values. The types used here
    // are vectors and arrays of floats. Zero and negative zero count as different, which costs one
    // needless push.
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

BodyType WantedType(const Rigidbody* rigidbody) {
    // Characters do not come through here; both callers handle them in a separate branch.
    if (!rigidbody) return BodyType::Static;
    return rigidbody->isKinematic ? BodyType::Kinematic : BodyType::Dynamic;
}

}  // namespace

PhysicsSystem* PhysicsSystem::Of(const World* world) {
    return world ? world->GetSystem<PhysicsSystem>() : nullptr;
}

PhysicsSystem* PhysicsSystem::Current() {
    return Of(World::CurrentOrNull());
}

Collider* PhysicsSystem::ColliderOf(BodyId body) const {
    // CreateBody stores the pointer as a Collider*, not as the derived type, so this cast gives
    // back the same address.
    return static_cast<Collider*>(physics_.UserData(body));
}

// ---- collider lifecycle -------------------------------------------------------------------------

void PhysicsSystem::Attach(Collider& collider) {
    // Both cached pointers must be set before Sync, because CreateBody picks the kind of body and
    // its settings from them.
    collider.character_ = dynamic_cast<CharacterController*>(&collider);
    collider.rigidbody_ = collider.attachedRigidbody();
    if (collider.systemIndex_ == SIZE_MAX) {
        collider.systemIndex_ = colliders_.size();
        colliders_.push_back(&collider);
    }
    physics_.SetEnabled(collider.body_, true);
    // On the first enable this creates the body. Later the body is still there from before, and
    // this brings it up to date with what changed while the collider was out of the list.
    Sync(collider);
}

void PhysicsSystem::Detach(Collider& collider) {
    physics_.SetEnabled(collider.body_, false);
    size_t index = collider.systemIndex_;
    if (index == SIZE_MAX) return;
    // The last entry fills the gap, so removal takes constant time but changes the order. Removing
    // index 1 of five moves entry 4 to slot 1 and sets its index to 1. When the collider is itself
    // the last, it is assigned to itself, which is why its own index is cleared only at the end.
    colliders_[index] = colliders_.back();
    colliders_[index]->systemIndex_ = index;
    colliders_.pop_back();
    collider.systemIndex_ = SIZE_MAX;
}

void PhysicsSystem::Forget(Collider& collider) {
    // Detach also copes with a collider that is already disabled. It must run while the body still
    // exists, since it disables that body.
    Detach(collider);
    physics_.DestroyBody(collider.body_);
    collider.body_ = {};
    collider.shapeTried_ = false;
    RigidbodyChanged(collider.gameObject());  // the next collider may drive the rigidbody now
}

void PhysicsSystem::RigidbodyChanged(GameObject& object) {
    // This refreshes the cached pointers and touches no body; the next Sync notices a changed type
    // or mass. It has to run whenever a rigidbody or the object's first collider comes or goes, or
    // Sync would read a stale pointer.
    for (Collider* collider : object.GetComponents<Collider>())
        collider->rigidbody_ = collider->attachedRigidbody();
}

// ---- sync -------------------------------------------------------------------------------------

void PhysicsSystem::SyncTransforms() {
    const uint64_t latest = Transform::latestVersion();
    // When no transform changed anywhere, the syncs below skip the version lookup up the
    // hierarchy, but they still compare settings such as size, layer and mass.
    const bool anyMoved = latest != syncedVersion_;
    for (Collider* collider : colliders_) Sync(*collider, anyMoved);
    syncedVersion_ = latest;
}

void PhysicsSystem::SyncMoved(Collider& mover, uint64_t versionBeforeMove) {
    Sync(mover);
    // Colliders below the mover went along with it.
    const bool othersInStep =
        versionBeforeMove == syncedVersion_ && mover.transform().childCount() == 0;
    // Say syncedVersion_ is 40 and the move raises the latest version to 41. If the version before
    // the move was 40, nothing else had moved, so 41 can be recorded and the next full sync stays
    // cheap. If it was already 41 before the move, another object is waiting and the old value
    // must stay.
    if (othersInStep) syncedVersion_ = Transform::latestVersion();
}

void PhysicsSystem::CreateBody(Collider& collider) {
    const uint64_t version = collider.transform().hierarchyVersion();
    glm::vec3 scale = collider.transform().lossyScale();
    Collider::ShapeKey key = collider.MakeShapeKey(scale);
    if (collider.shapeTried_ && key == collider.applied_.shapeKey) return;  // it failed as is
    Collider::Applied applied;
    applied.shapeKey = key;
    applied.pose = ColliderPose(collider);
    applied.layer = collider.gameObject().layer();
    applied.transformVersion = version;
    applied.center = collider.center;
    applied.scale = scale;
    ShapeDef shape = collider.MakeShape(scale);
    if (CharacterController* character = collider.character_) {
        CharacterDef def;
        def.position = applied.pose.position;
        def.radius = shape.radius;
        def.height = shape.height;
        def.skinWidth = character->skinWidth;
        def.stepOffset = character->stepOffset;
        def.slopeLimit = character->slopeLimit;
        def.layer = applied.layer;
        def.userData = &collider;
        // Marked kinematic so that PullSimulatedPoses passes it over: the transform leads and the
        // capsule follows. The isTrigger setting is not passed on for a character.
        applied.type = BodyType::Kinematic;
        applied.limits = {character->skinWidth, character->stepOffset, character->slopeLimit};
        collider.body_ = physics_.CreateCharacter(def);
    } else {
        Rigidbody* rigidbody = collider.rigidbody_;
        BodyDef def;
        def.shape = std::move(shape);
        def.pose = applied.pose;
        def.type = applied.type = WantedType(rigidbody);
        def.isTrigger = applied.isTrigger = collider.isTrigger;
        def.layer = applied.layer;
        // Without a rigidbody the recorded mass stays 0, so the mass of one added later differs
        // from it and is pushed by Sync.
        if (rigidbody) {
            def.mass = applied.mass = rigidbody->mass;
            def.useGravity = applied.useGravity = rigidbody->useGravity;
            def.linearDrag = applied.drag = rigidbody->drag;
        }
        def.userData = &collider;
        collider.body_ = physics_.CreateBody(def);
    }
    collider.shapeTried_ = true;
    // Recorded even when no body came out of it, because the check at the top needs the key that
    // failed.
    collider.applied_ = applied;
}

void PhysicsSystem::Sync(Collider& collider) {
    Sync(collider, true);
}

void PhysicsSystem::Sync(Collider& collider, bool mayHaveMoved) {
    if (collider.body_.IsNull()) return CreateBody(collider);
    BodyId body = collider.body_;
    Collider::Applied& applied = collider.applied_;
    CharacterController* character = collider.character_;

    // The pose and scale are read again only when the transform (or an ancestor) or the
    // centre changed.
    const uint64_t version =
        mayHaveMoved ? collider.transform().hierarchyVersion() : applied.transformVersion;
    const bool moved =
        version != applied.transformVersion || !Same(collider.center, applied.center);
    if (moved) applied.scale = collider.transform().lossyScale();
    // Sizes are plain public fields with no setter to report a change, so the key is made again on
    // each sync, using the remembered scale if nothing moved.
    Collider::ShapeKey key = collider.MakeShapeKey(applied.scale);
    if (!Same(key, applied.shapeKey)) {
        ShapeDef shape = collider.MakeShape(applied.scale);
        if (character) {
            physics_.SetCharacterSize(body, shape.radius, shape.height);
        } else {
            physics_.SetShape(body, shape);
        }
        applied.shapeKey = key;
    }
    if (int layer = collider.gameObject().layer(); layer != applied.layer) {
        physics_.SetLayer(body, layer);
        applied.layer = layer;
    }
    if (character) {
        std::array<float, 3> limits{character->skinWidth, character->stepOffset,
                                    character->slopeLimit};
        if (!Same(limits, applied.limits)) {
            physics_.SetCharacterLimits(body, limits[0], limits[1], limits[2]);
            applied.limits = limits;
        }
    } else {
        if (collider.isTrigger != applied.isTrigger) {
            physics_.SetTrigger(body, collider.isTrigger);
            applied.isTrigger = collider.isTrigger;
        }
        Rigidbody* rigidbody = collider.rigidbody_;
        if (BodyType type = WantedType(rigidbody); type != applied.type) {
            physics_.SetBodyType(body, type);
            applied.type = type;
        }
        if (rigidbody && rigidbody->mass != applied.mass) {
            physics_.SetMass(body, rigidbody->mass);
            applied.mass = rigidbody->mass;
        }
        if (rigidbody && rigidbody->useGravity != applied.useGravity) {
            physics_.SetGravityEnabled(body, rigidbody->useGravity);
            applied.useGravity = rigidbody->useGravity;
        }
        if (rigidbody && rigidbody->drag != applied.drag) {
            physics_.SetLinearDrag(body, rigidbody->drag);
            applied.drag = rigidbody->drag;
        }
    }
    // A simulated body moves only when its transform was set since the last step: a teleport.
    if (!moved) return;
    // A new version does not mean a new pose: scaling an object whose centre is zero changes the
    // version alone. The version is recorded either way, and SetPose is left out so that a
    // simulated body is not teleported to where it already is.
    applied.transformVersion = version;
    applied.center = collider.center;
    if (Pose pose = ColliderPose(collider); !SamePose(pose, applied.pose)) {
        physics_.SetPose(body, pose);
        applied.pose = pose;
    }
}

// ---- the step ---------------------------------------------------------------------------------

void PhysicsSystem::PreUpdate(float) {
    SyncTransforms();
}

void PhysicsSystem::FixedStep(float fixedDelta) {
    // The order matters: the step must see transforms set by game code, and callbacks come last so
    // that they find the transforms already at the step's result. What callbacks move is picked up
    // by the next sync.
    SyncTransforms();
    physics_.Step(fixedDelta);
    PullSimulatedPoses();
    DeliverContacts();
}

void PhysicsSystem::PullSimulatedPoses() {
    for (Collider* collider : colliders_) {
        if (collider->applied_.type != BodyType::Dynamic) continue;
        Pose pose = physics_.GetPose(collider->body_);
        Transform& transform = collider->transform();
        // Rotation goes first because the offset depends on it. With centre (0, 1, 0), unit scale
        // and a body at (0, 5, 0), an upright object lands at (0, 4, 0); turned 90 degrees about
        // z, its offset is (-1, 0, 0) and it lands at (1, 5, 0).
        transform.SetRotation(pose.rotation);
        glm::vec3 offset = transform.TransformPoint(collider->center) - transform.position();
        transform.SetPosition(pose.position - offset);
        // Read back from the transform because rounding can make it differ slightly from the
        // body's pose. Together with the version below, this keeps the next Sync from taking the
        // write for a teleport.
        collider->applied_.pose = ColliderPose(*collider);  // what the transform now says
        collider->applied_.transformVersion = transform.hierarchyVersion();
    }
}

namespace {

struct Delivery {
    ContactEventType type;
    // Held as Refs and looked up again on delivery, since an earlier callback may have ended
    // either collider; the event is then dropped.
    Ref<Collider> receiver;
    Ref<Collider> other;
    glm::vec3 point;
    glm::vec3 normal;  // towards the receiver
};

void Deliver(const Delivery& delivery) {
    Collider* receiver = delivery.receiver.get();
    Collider* other = delivery.other.get();
    if (!receiver || !other) return;
    GameObject& object = receiver->gameObject();
    std::vector<Ref<Component>> targets;
    // The list is copied because a callback may add or remove components while it is being walked.
    // A component added meanwhile does not receive this event.
    for (const auto& component : object.components()) targets.emplace_back(component.get());
    Collision collision{other, delivery.point, delivery.normal};
    for (const Ref<Component>& target : targets) {
        Component* component = target.get();
        // Activity is checked before each callback, so an object that is already inactive gets
        // nothing, exit events included. Whether a single component is enabled is not checked.
        if (!object.activeInHierarchy()) return;  // an earlier callback deactivated it
        if (!component || component->destroying()) continue;
        switch (delivery.type) {
            case ContactEventType::TriggerEnter:
                component->OnTriggerEnter(*other);
                break;
            case ContactEventType::TriggerExit:
                component->OnTriggerExit(*other);
                break;
            case ContactEventType::CollisionEnter:
                component->OnCollisionEnter(collision);
                break;
        }
    }
}

}  // namespace

void PhysicsSystem::DeliverContacts() {
    // Resolve every event first: callbacks may end colliders and bodies.
    std::vector<Delivery> deliveries;
    for (const ContactEvent& event : physics_.ContactEvents()) {
        Ref<Collider> a = ColliderOf(event.a);
        Ref<Collider> b = ColliderOf(event.b);
        deliveries.push_back({event.type, a, b, event.point, event.normal});
        // One event serves both sides: if a receives the normal (0, 1, 0), b receives (0, -1, 0),
        // so each sees it pointing towards itself.
        deliveries.push_back({event.type, b, a, event.point, -event.normal});
    }
    for (const Delivery& delivery : deliveries) Deliver(delivery);
}

}  // namespace lk
