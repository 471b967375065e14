#pragma once
// Pose of a scene object: local position, rotation and scale relative to its parent.
//
// Conventions: +X right, +Y up, +Z forward (left-handed, as the scene data is written). Euler
// angles are degrees applied Z, then X, then Y (q = qY * qX * qZ); positive pitch (X) looks down,
// positive yaw (Y) turns forward toward +X. World-space reads walk up the parent chain.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <cstdint>
#include <string_view>

#include "platform/scene/Object.h"

namespace lk {

class GameObject;

glm::quat EulerToQuat(const glm::vec3& degrees);
glm::vec3 QuatToEuler(const glm::quat& q);  // each angle in [0, 360)

class Transform final : public Object {
public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}

    GameObject& gameObject() const { return *owner_; }

    glm::vec3 localPosition() const { return localPosition_; }
    glm::quat localRotation() const { return localRotation_; }
    glm::vec3 localScale() const { return localScale_; }
    glm::vec3 localEulerAngles() const { return QuatToEuler(localRotation_); }
    void SetLocalPosition(const glm::vec3& p) {
        localPosition_ = p;
        Touch();
    }
    void SetLocalRotation(const glm::quat& q) {
        localRotation_ = glm::normalize(q);
        Touch();
    }
    void SetLocalScale(const glm::vec3& s) {
        localScale_ = s;
        Touch();
    }
    void SetLocalEulerAngles(const glm::vec3& degrees) {
        localRotation_ = EulerToQuat(degrees);
        Touch();
    }

    glm::vec3 position() const;
    glm::quat rotation() const;
    glm::vec3 eulerAngles() const { return QuatToEuler(rotation()); }
    glm::vec3 lossyScale() const;
    void SetPosition(const glm::vec3& world);
    void SetRotation(const glm::quat& world);
    void SetEulerAngles(const glm::vec3& degrees) { SetRotation(EulerToQuat(degrees)); }

    glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }
    glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }

    glm::mat4 localMatrix() const;
    glm::mat4 localToWorldMatrix() const;
    glm::mat4 worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }
    glm::vec3 TransformPoint(const glm::vec3& local) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
    glm::vec3 TransformDirection(const glm::vec3& local) const { return rotation() * local; }
    glm::vec3 InverseTransformDirection(const glm::vec3& world) const {
        return glm::inverse(rotation()) * world;
    }

    // Turns the object so that forward points at the target (world up stays up).
    void LookAt(const glm::vec3& target);
    void Translate(const glm::vec3& worldDelta) { SetPosition(position() + worldDelta); }

    Transform* parent() const;
    // Moves the object under a new parent (null: a root of its world). With worldPositionStays
    // the world pose is kept and the local pose recomputed.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    size_t childCount() const;
    Transform& GetChild(size_t index) const;
    Transform* Find(std::string_view path) const;  // "A/B": a child named A, its child B

    // Change tracking: a number that grows whenever this transform's world pose may have
    // changed (its local pose, an ancestor's, or its parent), so that a system caching what it
    // derived from the pose redoes the work only for what moved.
    uint64_t hierarchyVersion() const;
    // The largest version of any transform: while it stays the same, nothing moved anywhere.
    static uint64_t latestVersion();

private:
    void Touch();  // after any change of the local pose or the parent

    GameObject* owner_;
    glm::vec3 localPosition_{0.f};
    glm::quat localRotation_{1.f, 0.f, 0.f, 0.f};
    glm::vec3 localScale_{1.f};
    uint64_t version_ = 0;
};

}  // namespace lk
