#pragma once
// Queries and settings of the current world's physics, for game code.
//
// What queries see: colliders on the layers of the mask (layer i is bit 1 << i), enabled and on
// active objects, within reach. Trigger volumes are skipped unless the call (or, for
// UseGlobal, Physics::queriesHitTriggers) says otherwise, so a volume never blocks a line of
// sight nor counts as ground. A ray never hits the collider it starts inside.
//
// Queries see colliders where the last physics step or the start of this frame's Update left
// them; a collider moved since is seen at its new place after the next of these.
#include <cmath>
#include <vector>

#include <glm/glm.hpp>

namespace lk {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

struct RaycastHit {
    Collider* collider = nullptr;  // valid until colliders are destroyed (end of frame)
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};  // unit, facing back towards the ray's origin
    float distance = 0.0f;   // metres from the origin

    GameObject* gameObject() const;
    Transform* transform() const;
    Rigidbody* rigidbody() const;
};

class Physics {
public:
    static constexpr int kIgnoreRaycastLayer = 2;
    static constexpr int AllLayers = ~0;
    static constexpr int DefaultRaycastLayers = ~(1 << kIgnoreRaycastLayer);
    static inline bool queriesHitTriggers = false;

    // The closest hit along the ray within maxDistance; the direction need not be unit length.
    static bool Raycast(glm::vec3 origin, glm::vec3 direction, RaycastHit& hit,
                        float maxDistance = INFINITY, int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance = INFINITY,
                        int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool CheckSphere(glm::vec3 center, float radius, int layerMask = DefaultRaycastLayers,
                            QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Colliders overlapping or touching the sphere.
    static std::vector<Collider*> OverlapSphere(
        glm::vec3 center, float radius, int layerMask = AllLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // Layers whose collision is ignored neither block nor touch each other (triggers included).
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);
    static glm::vec3 gravity();
    static void SetGravity(glm::vec3 gravity);
};

}  // namespace lk
