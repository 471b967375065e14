#pragma once
// Private insides of PhysicsWorld, shared by PhysicsWorld.cpp (bodies, steps, contacts,
// queries) and CharacterMotion.cpp (the capsule's collide-and-slide). Only these two include
// Bullet.
#include <array>
#include <memory>
#include <optional>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "platform/physics/PhysicsWorld.h"

namespace lk {

inline btVector3 ToBt(glm::vec3 v) {
    return {v.x, v.y, v.z};
}
inline glm::vec3 ToGlm(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline btQuaternion ToBt(glm::quat q) {
    return {q.x, q.y, q.z, q.w};
}
inline glm::quat ToGlm(const btQuaternion& q) {
    return {q.w(), q.x(), q.y(), q.z()};
}

struct CharacterState {
    float radius = 0.5f;
    float height = 2.0f;
    float skinWidth = 0.08f;
    float stepOffset = 0.3f;
    float slopeLimitCos = 0.7071f;
    uint32_t flags = CollisionNone;
    // The capsule grown by skinWidth all round: sweeps and overlap recovery use it, so what it
    // touches is exactly one skin away from the capsule itself.
    std::unique_ptr<btConvexShape> skinShape;
    std::unique_ptr<btCollisionObject> skinProbe;
};

struct BodyRecord {
    std::unique_ptr<btTriangleMesh> mesh;  // owned triangles of a Mesh shape
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btRigidBody> object;
    BodyType type = BodyType::Static;
    bool isTrigger = false;
    int layer = 0;
    float mass = 1.0f;
    bool useGravity = true;
    float linearDrag = 0.0f;
    float angularDrag = 0.05f;
    bool enabled = true;
    bool inWorld = false;
    void* userData = nullptr;
    std::optional<CharacterState> character;
};

// A pair of bodies in contact after a step, smaller id first.
struct ContactPair {
    BodyId first;
    BodyId second;
    bool trigger = false;
    friend bool operator<(const ContactPair& l, const ContactPair& r) {
        return l.first != r.first ? l.first < r.first : l.second < r.second;
    }
};

// Lets Bullet's narrow phase skip pairs whose layers do not collide.
class LayerDispatcher : public btCollisionDispatcher {
public:
    LayerDispatcher(btCollisionConfiguration* config, const PhysicsWorld::Impl& world)
        : btCollisionDispatcher(config), world_(world) {}
    bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override;

private:
    const PhysicsWorld::Impl& world_;
};

struct PhysicsWorld::Impl {
    Impl();
    ~Impl();

    // Bodies
    BodyRecord* Find(BodyId id);
    const BodyRecord* Find(BodyId id) const;
    BodyRecord& RecordOf(const btCollisionObject* object);
    const BodyRecord& RecordOf(const btCollisionObject* object) const;
    BodyId IdOf(const btCollisionObject* object) const;
    BodyId Allocate();
    void Release(BodyId id);
    void AddToWorld(BodyRecord& body);
    void RemoveFromWorld(BodyRecord& body);
    void ApplyShape(BodyRecord& body, std::unique_ptr<btCollisionShape> shape,
                    std::unique_ptr<btTriangleMesh> mesh);
    void ApplyBodyType(BodyRecord& body);
    void ForgetContacts(BodyId id);
    bool LayersCollide(int a, int b) const { return (layerMasks[a] >> b) & 1u; }
    bool Blocks(const BodyRecord& obstacle, const BodyRecord& mover) const;

    // Queries
    bool Passes(const btCollisionObject* object, const QueryFilter& filter) const;
    std::optional<RayHit> RayCast(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                  const QueryFilter& filter) const;

    // Characters (CharacterMotion.cpp)
    uint32_t MoveCharacter(BodyRecord& body, glm::vec3 displacement);

    // Contacts
    void TrackContacts();

    btDefaultCollisionConfiguration config;
    LayerDispatcher dispatcher;
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world;

    IdTable<BodyId, BodyRecord> bodies;  // a body's Bullet object carries its slot as user index
    std::array<uint32_t, 32> layerMasks;
    std::vector<ContactPair> contacts;  // touching after the last step, sorted
    std::vector<ContactEvent> events;
};

std::unique_ptr<btConvexShape> MakeCapsuleShape(float radius, float height);
void RebuildSkin(CharacterState& character);

}  // namespace lk
