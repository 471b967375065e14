// The character capsule's collide-and-slide, on Bullet's convex sweep tests.
//
// A move runs in three passes, each a sweep of the upright capsule grown by skinWidth, so that
// it stops one skin away from what it meets:
//   1. up     the upward part of the move, plus stepOffset when walking on ground;
//   2. side   the horizontal part, sliding along what it meets: ground that is walkable
//             (not steeper than slopeLimit, and touched no higher than stepOffset above the
//             ground the move started on) is slid along as a plane, anything else as an
//             upright wall;
//   3. down   the downward part plus whatever step lift was taken: lands on walkable ground,
//             slides down steeper ground.
// If the step lift has carried the capsule somewhere it may not climb (onto a ledge higher than
// stepOffset, or higher up ground too steep to stand on), the move is done again without it.
// Before the passes the capsule is pushed out of anything it overlaps (a door closing on it,
// growing taller under a ceiling).
#include <algorithm>
#include <cmath>

#include "platform/physics/PhysicsWorldImpl.h"

namespace lk {
namespace {

constexpr float kMinMove = 1e-5f;
constexpr int kMaxSlides = 4;
constexpr int kMaxRecoveries = 4;
constexpr float kPenetrationTolerance = 1e-3f;
constexpr float kContactGap = 1e-3f;  // kept short of a sweep's hit, so the next one starts clear
constexpr float kHeightTolerance = 1e-3f;
const glm::vec3 kUp(0.0f, 1.0f, 0.0f);

glm::vec3 Horizontal(glm::vec3 v) {
    return {v.x, 0.0f, v.z};
}

// Closest obstacle along a sweep that the capsule moves into; surfaces it moves along or away
// from do not stop it.
struct SweepCallback : btCollisionWorld::ClosestConvexResultCallback {
    SweepCallback(const PhysicsWorld::Impl& world, const BodyRecord& self, const btVector3& from,
                  const btVector3& to)
        : ClosestConvexResultCallback(from, to),
          world(world),
          self(self),
          direction((to - from).normalized()) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return world.Blocks(world.RecordOf(object), self);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result,
                             bool normalInWorldSpace) override {
        btVector3 normal = normalInWorldSpace
                               ? result.m_hitNormalLocal
                               : result.m_hitCollisionObject->getWorldTransform().getBasis() *
                                     result.m_hitNormalLocal;
        if (normal.dot(direction) > -1e-4f) return m_closestHitFraction;
        return ClosestConvexResultCallback::addSingleResult(result, normalInWorldSpace);
    }
    const PhysicsWorld::Impl& world;
    const BodyRecord& self;
    btVector3 direction;
};

// The deepest overlap of the grown capsule with something that blocks the character.
struct PenetrationCallback : btCollisionWorld::ContactResultCallback {
    PenetrationCallback(const PhysicsWorld::Impl& world, const BodyRecord& self,
                        const btCollisionObject& probe)
        : world(world), self(self), probe(probe) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return world.Blocks(world.RecordOf(object), self);
    }
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        if (point.getDistance() < depth) {
            depth = point.getDistance();
            // The normal points from body B towards body A.
            bool probeIsA = a->getCollisionObject() == &probe;
            pushOut = ToGlm(probeIsA ? point.m_normalWorldOnB : -point.m_normalWorldOnB);
        }
        return 0;
    }
    const PhysicsWorld::Impl& world;
    const BodyRecord& self;
    const btCollisionObject& probe;
    float depth = -kPenetrationTolerance;
    glm::vec3 pushOut{0.0f};
};

struct SweepResult {
    glm::vec3 advance{0.0f};  // how far the capsule may go
    glm::vec3 rest{0.0f};     // what is left of the motion after that
    bool hit = false;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};  // of the surface met, facing the capsule
};

struct Attempt {
    glm::vec3 position{0.0f};
    uint32_t flags = CollisionNone;
    bool climbedTooFar = false;  // the step lift took it where it may not go
};

class CharacterMover {
public:
    CharacterMover(PhysicsWorld::Impl& world, BodyRecord& body)
        : world_(world),
          body_(body),
          character_(*body.character),
          halfHeight_(std::max(0.5f * character_.height, character_.radius)),
          halfCylinder_(std::max(0.0f, 0.5f * character_.height - character_.radius)) {}

    uint32_t Move(glm::vec3 displacement) {
        glm::vec3 start = RecoverFromPenetration(Position());
        bool walking =
            (character_.flags & CollisionBelow) && glm::length(Horizontal(displacement)) > kMinMove;
        float stepUp = walking ? character_.stepOffset : 0.0f;
        Attempt attempt = Run(start, displacement, stepUp);
        if (attempt.climbedTooFar) attempt = Run(start, displacement, 0.0f);
        Place(attempt.position);
        character_.flags = attempt.flags;
        return attempt.flags;
    }

private:
    Attempt Run(glm::vec3 start, glm::vec3 displacement, float stepUp) {
        Attempt attempt{start};
        float rise = std::max(displacement.y, 0.0f);
        float fall = std::max(-displacement.y, 0.0f);
        float groundAtStart = start.y - halfHeight_ - character_.skinWidth;

        float lifted = 0.0f;
        if (rise + stepUp > kMinMove) {
            SweepResult up = Sweep(attempt.position, kUp * (rise + stepUp));
            attempt.position += up.advance;
            lifted = up.advance.y;
            if (up.hit) attempt.flags |= Classify(up.point, attempt.position);
        }
        float stepLift = std::max(0.0f, lifted - rise);

        glm::vec3 side = Horizontal(displacement);
        if (glm::length(side) > kMinMove) SlideSideways(attempt, side, groundAtStart);

        float drop = stepLift + fall;
        if (drop > kMinMove) {
            std::optional<SweepResult> landing = Descend(attempt, drop);
            if (stepUp > 0 && landing) {
                bool ledgeTooHigh =
                    landing->point.y - groundAtStart > character_.stepOffset + kHeightTolerance;
                bool steepClimb = !IsWalkableGround(*landing, attempt.position) &&
                                  attempt.position.y > start.y + kHeightTolerance;
                attempt.climbedTooFar = ledgeTooHigh || steepClimb;
            }
        }
        return attempt;
    }

    void SlideSideways(Attempt& attempt, glm::vec3 motion, float groundAtStart) {
        glm::vec3 remaining = motion;
        glm::vec3 previousPlane(0.0f);
        for (int i = 0; i < kMaxSlides && glm::length(remaining) > kMinMove; ++i) {
            SweepResult sweep = Sweep(attempt.position, remaining);
            attempt.position += sweep.advance;
            if (!sweep.hit) return;
            attempt.flags |= Classify(sweep.point, attempt.position);
            bool walkable =
                sweep.normal.y >= character_.slopeLimitCos &&
                sweep.point.y - groundAtStart <= character_.stepOffset + kHeightTolerance;
            glm::vec3 plane = walkable ? sweep.normal : Horizontal(sweep.normal);
            if (glm::length(plane) < 1e-3f) return;
            remaining = SlideAlong(sweep.rest, glm::normalize(plane), previousPlane);
            if (glm::dot(remaining, motion) <= 0) return;  // never turn back
        }
    }

    // Returns the last contact on the way down, if any.
    std::optional<SweepResult> Descend(Attempt& attempt, float drop) {
        std::optional<SweepResult> landing;
        glm::vec3 remaining = -kUp * drop;
        glm::vec3 previousPlane(0.0f);
        for (int i = 0; i < kMaxSlides && glm::length(remaining) > kMinMove; ++i) {
            SweepResult sweep = Sweep(attempt.position, remaining);
            attempt.position += sweep.advance;
            if (!sweep.hit) break;
            landing = sweep;
            attempt.flags |= Classify(sweep.point, attempt.position);
            if (IsWalkableGround(sweep, attempt.position)) break;
            remaining = SlideAlong(sweep.rest, sweep.normal, previousPlane);
            if (remaining.y >= 0) break;  // sliding only ever goes down here
        }
        return landing;
    }

    // The rest of a motion projected onto the plane met; wedged between this plane and the
    // previous one it follows their crease, so two walls meeting at a corner hold the capsule.
    static glm::vec3 SlideAlong(glm::vec3 rest, glm::vec3 plane, glm::vec3& previousPlane) {
        glm::vec3 slid = rest - plane * glm::dot(rest, plane);
        if (glm::length(previousPlane) > 0 && glm::dot(slid, previousPlane) < 0) {
            glm::vec3 crease = glm::cross(previousPlane, plane);
            slid = glm::length(crease) < 1e-3f
                       ? glm::vec3(0.0f)
                       : glm::normalize(crease) * glm::dot(slid, glm::normalize(crease));
        }
        previousPlane = plane;
        return slid;
    }

    // Ground met by a steep contact normal may still be flat: the capsule's round bottom meets
    // the edge of a step at a slant. The face just beyond the contact tells.
    bool IsWalkableGround(const SweepResult& sweep, glm::vec3 center) const {
        if (sweep.normal.y >= character_.slopeLimitCos) return true;
        if (sweep.normal.y <= 0) return false;
        glm::vec3 outward = Horizontal(sweep.point - center);
        if (glm::length(outward) < 1e-4f) return false;
        glm::vec3 probe = sweep.point + glm::normalize(outward) * 0.05f + kUp * 0.1f;
        QueryFilter filter;
        filter.layerMask = world_.layerMasks[body_.layer];
        filter.ignore = world_.IdOf(body_.object.get());
        std::optional<RayHit> face = world_.RayCast(probe, -kUp, 0.2f, filter);
        return face && face->normal.y >= character_.slopeLimitCos;
    }

    uint32_t Classify(glm::vec3 contact, glm::vec3 center) const {
        float height = contact.y - center.y;
        float cap = 0.1f * character_.radius;
        if (height < -halfCylinder_ - cap) return CollisionBelow;
        if (height > halfCylinder_ + cap) return CollisionAbove;
        return CollisionSides;
    }

    SweepResult Sweep(glm::vec3 from, glm::vec3 motion) const {
        SweepResult result;
        float length = glm::length(motion);
        if (length <= kMinMove) return result;
        btTransform start(btQuaternion::getIdentity(), ToBt(from));
        btTransform end(btQuaternion::getIdentity(), ToBt(from + motion));
        SweepCallback callback(world_, body_, start.getOrigin(), end.getOrigin());
        world_.world.convexSweepTest(character_.skinShape.get(), start, end, callback);
        if (!callback.hasHit()) {
            result.advance = motion;
            return result;
        }
        result.hit = true;
        result.point = ToGlm(callback.m_hitPointWorld);
        result.normal = glm::normalize(ToGlm(callback.m_hitNormalWorld));
        float travel = callback.m_closestHitFraction * length - kContactGap;
        result.advance = motion / length * std::max(0.0f, travel);
        result.rest = motion - result.advance;
        return result;
    }

    glm::vec3 RecoverFromPenetration(glm::vec3 position) {
        btCollisionObject& probe = *character_.skinProbe;
        for (int i = 0; i < kMaxRecoveries; ++i) {
            probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(position)));
            PenetrationCallback callback(world_, body_, probe);
            world_.world.contactTest(&probe, callback);
            if (callback.depth >= -kPenetrationTolerance) break;
            position += callback.pushOut * -callback.depth;
        }
        return position;
    }

    glm::vec3 Position() const { return ToGlm(body_.object->getWorldTransform().getOrigin()); }

    void Place(glm::vec3 position) {
        body_.object->setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(position)));
        world_.world.updateSingleAabb(body_.object.get());
    }

    PhysicsWorld::Impl& world_;
    BodyRecord& body_;
    CharacterState& character_;
    float halfHeight_;
    float halfCylinder_;
};

}  // namespace

uint32_t PhysicsWorld::Impl::MoveCharacter(BodyRecord& body, glm::vec3 displacement) {
    return CharacterMover(*this, body).Move(displacement);
}

}  // namespace lk
