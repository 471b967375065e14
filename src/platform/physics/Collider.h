#pragma once
// Colliders: the components that give scene objects a shape in the physics world, and the
// contact report handed to OnCollisionEnter.
//
// A collider follows its object's transform (moved by code, tweens, paths or parents): the
// physics system pushes the pose before every step and before every frame's Update. Enabling
// the collider (or activating its object) adds it to the world, disabling removes it. With a
// Rigidbody on the same object the collider is simulated (or kinematic); without one it is
// static. Trigger colliders report OnTriggerEnter/OnTriggerExit and block nothing.
//
// Sizes are in the object's frame and grow with its scale; `center` is the shape's offset in
// the object's frame.
#include <array>
#include <cstdint>

#include "platform/physics/PhysicsTypes.h"
#include "platform/scene/Component.h"

namespace lk {

class GameObject;
class PhysicsSystem;
class CharacterController;
class Rigidbody;
class Transform;

class Collider : public Component {
public:
    bool isTrigger = false;
    glm::vec3 center{0.0f};

    // The Rigidbody that simulates this collider: one on the same object, when this is the
    // object's first collider.
    Rigidbody* attachedRigidbody() const;
    BodyId body() const { return body_; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    // The numbers the shape is built from (scale included), so that it is rebuilt only when
    // one of them changes.
    using ShapeKey = std::array<float, 8>;
    virtual ShapeKey MakeShapeKey(glm::vec3 scale) const = 0;
    virtual ShapeDef MakeShape(glm::vec3 scale) const = 0;

private:
    friend class PhysicsSystem;
    // What was last given to the physics world, to push only what changed.
    struct Applied {
        ShapeKey shapeKey{};
        Pose pose;
        int layer = 0;
        bool isTrigger = false;
        BodyType type = BodyType::Static;
        float mass = 0, drag = 0;
        bool useGravity = true;
        std::array<float, 3> limits{};  // characters: skin width, step offset, slope limit
        uint64_t transformVersion = 0;   // of the transform the pose and scale were read from
        glm::vec3 scale{1.0f};
        glm::vec3 center{0.0f};
    };
    BodyId body_;
    CharacterController* character_ = nullptr;  // this, when it is one
    Rigidbody* rigidbody_ = nullptr;            // attachedRigidbody(), kept by the system
    bool shapeTried_ = false;  // a key whose shape failed to build is not tried again
    Applied applied_;
    size_t systemIndex_ = SIZE_MAX;  // place in the system's list while enabled
};

// What OnCollisionEnter receives: the other collider and where they met.
class Collision {
public:
    Collider* collider = nullptr;  // the other collider
    glm::vec3 point{0.0f};         // the deepest contact point
    glm::vec3 normal{0.0f};        // unit, pointing from the other collider towards the receiver

    GameObject& gameObject() const;
    Transform& transform() const;
    Rigidbody* rigidbody() const;
};

}  // namespace lk
