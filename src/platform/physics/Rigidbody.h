#pragma once
// Makes the first collider on its object a simulated body: gravity, forces, impulses, velocity.
// A kinematic rigidbody is not simulated: it follows its transform and pushes simulated bodies
// aside. Each physics step writes a simulated body's pose back into its transform; setting the
// transform in code moves (teleports) the body.
#include "platform/scene/Component.h"

#include <glm/glm.hpp>

namespace lk {

class Collider;

// How AddForce acts: Force (newtons) and Acceleration (m/s²) are spread over the next physics
// step; Impulse (newton-seconds) and VelocityChange (m/s) act at once. Acceleration and
// VelocityChange ignore the mass.
enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

class Rigidbody : public Component {
public:
    float mass = 1.0f;  // kg
    float drag = 0.0f;  // 1/s: velocity shrinks by 1 / (1 + drag * dt) each step
    bool useGravity = true;
    bool isKinematic = false;

    void AddForce(glm::vec3 force, ForceMode mode = ForceMode::Force);
    glm::vec3 velocity() const;
    void SetVelocity(glm::vec3 velocity);

    void Awake() override;
    void OnDestroy() override;

private:
    // The collider this body drives, with its settings brought up to date first (so that
    // switching isKinematic off and pushing at once works).
    Collider* SyncedCollider() const;
};

}  // namespace lk
