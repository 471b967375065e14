#pragma once
// Plain types of the physics world's public face: body ids, definitions with defaults,
// query filters and results, contact events. Nothing here knows about Bullet.
//
// Units: metres, seconds, kilograms, degrees for angles given by people (slope limit).
// Axes: +Y is up; capsules stand along Y.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/IdTable.h"

namespace lk {

// A live body is named by an id of the world's body table (platform/core/IdTable.h), so an id
// kept after its body was destroyed never reaches the body that reuses the slot.
struct BodyTag;
using BodyId = TableId<BodyTag>;

// Static bodies never move by themselves (their pose may be set); kinematic bodies are moved
// only by setting their pose and push dynamic bodies aside; dynamic bodies are simulated.
enum class BodyType { Static, Kinematic, Dynamic };

enum class ShapeType { Box, Sphere, Capsule, Mesh };

// A shape centred on its body's position. Capsules stand along the body's Y axis; a capsule
// lower than twice its radius is a sphere. Meshes (triangle lists, for level geometry) belong
// on static or kinematic bodies and do not make triggers.
struct ShapeDef {
    ShapeType type = ShapeType::Box;
    glm::vec3 halfExtents{0.5f};      // Box
    float radius = 0.5f;              // Sphere, Capsule
    float height = 2.0f;              // Capsule: total height, caps included
    std::vector<glm::vec3> vertices;  // Mesh, in the body's frame
    std::vector<uint32_t> indices;    // Mesh: three per triangle
};

struct Pose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

struct BodyDef {
    ShapeDef shape;
    Pose pose;
    BodyType type = BodyType::Static;
    bool isTrigger = false;     // reports enter/exit, never blocks anything
    int layer = 0;              // 0..31, see PhysicsWorld::SetLayersCollide
    float mass = 1.0f;          // kg, dynamic bodies only; must be > 0
    bool useGravity = true;     // dynamic bodies only
    float linearDrag = 0.0f;    // 1/s: velocity shrinks by 1 / (1 + drag * dt) every step
    float angularDrag = 0.05f;  // 1/s, same law for spin
    float friction = 0.6f;
    float restitution = 0.0f;
    bool enabled = true;       // a disabled body is out of the world until enabled again
    void* userData = nullptr;  // handed back by PhysicsWorld::UserData
};

// A character capsule moved by PhysicsWorld::MoveCharacter (collide and slide). It is a
// kinematic body: rays hit it, it enters triggers, it blocks dynamic bodies.
struct CharacterDef {
    glm::vec3 position{0.0f};  // centre of the capsule
    float radius = 0.5f;
    float height = 2.0f;       // total, caps included
    float skinWidth = 0.08f;   // gap kept between the capsule and what it touches
    float stepOffset = 0.3f;   // highest ledge climbed without jumping
    float slopeLimit = 45.0f;  // degrees: steeper ground is a wall
    int layer = 0;
    bool enabled = true;
    void* userData = nullptr;
};

// Which sides of the capsule touched something during the last move (bit flags).
enum CollisionFlags : uint32_t {
    CollisionNone = 0,
    CollisionSides = 1u << 0,
    CollisionAbove = 1u << 1,
    CollisionBelow = 1u << 2,
};

constexpr uint32_t kAllLayers = 0xffffffffu;

// What a query sees: bodies whose layer bit is in layerMask. Trigger volumes are skipped unless
// includeTriggers is set, so a volume never blocks a line of sight or counts as ground.
struct QueryFilter {
    uint32_t layerMask = kAllLayers;
    bool includeTriggers = false;
    BodyId ignore;  // typically the asking body itself
};

struct RayHit {
    BodyId body;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};  // unit, facing back towards the ray's origin
    float distance = 0.0f;   // from the origin, metres
};

enum class ContactEventType { TriggerEnter, TriggerExit, CollisionEnter };

// One event per pair: `a` and `b` in no particular order. For a trigger event either or both
// may be the trigger. For a collision, point is the deepest contact and normal points from b
// towards a.
struct ContactEvent {
    ContactEventType type = ContactEventType::TriggerEnter;
    BodyId a;
    BodyId b;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
};

}  // namespace lk
