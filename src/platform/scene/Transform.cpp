/*
 * Computes world poses on demand and converts world-space writes back to local values. Only the
 * local position, rotation and scale are stored; reads walk up the chain of parents each time, so
 * their cost grows with depth. The setters convert through the current parent and then call Touch,
 * which draws a new number from one shared counter. SetParent therefore has to read the world pose
 * before the hierarchy changes and write it back afterwards.
 */
#include "platform/scene/Transform.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"

namespace lk {
namespace {
float Wrap360(float degrees) {
    // fmod keeps the sign of its input: -90 stays -90 and becomes 270 below, while 725 becomes 5.
    float d = std::fmod(degrees, 360.f);
    if (d < 0) d += 360.f;
    if (d >= 359.9999f) d = 0.f;  // keep 360 - epsilon from reading as a full turn
    return d;
}

// One counter for every transform: a change anywhere in a chain then makes the chain's
// largest version larger than any it had before.
uint64_t lastVersion = 0;
}  // namespace

glm::quat EulerToQuat(const glm::vec3& degrees) {
    const glm::vec3 r = glm::radians(degrees);
    return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
           glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

glm::vec3 QuatToEuler(const glm::quat& q) {
    // R = Ry * Rx * Rz; glm matrices are column-major: m[col][row].
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // In this rotation order the element equals minus the sine of the pitch. Near 1 or -1 the
    // cosine is almost zero, and the yaw and roll terms would be divided out of noise.
    const float r12 = m[2][1];
    float x, y, z;
    if (std::abs(r12) < 0.99999f) {
        x = std::asin(-r12);
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {  // looking straight up or down: yaw and roll share an axis, put it all in yaw
        x = r12 < 0 ? glm::half_pi<float>() : -glm::half_pi<float>();
        // Only the combined turn can be recovered: pitch 90, yaw 50, roll 20 reads back as 90, 30,
        // 0, which is the same orientation.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    const glm::vec3 d = glm::degrees(glm::vec3(x, y, z));
    return {Wrap360(d.x), Wrap360(d.y), Wrap360(d.z)};
}

Transform* Transform::parent() const {
    GameObject* p = owner_->parent();
    return p ? &p->transform() : nullptr;
}

glm::mat4 Transform::localMatrix() const {
    glm::mat4 m = glm::translate(glm::mat4(1.f), localPosition_) * glm::mat4_cast(localRotation_);
    return glm::scale(m, localScale_);
}

glm::mat4 Transform::localToWorldMatrix() const {
    glm::mat4 m = localMatrix();
    for (Transform* p = parent(); p; p = p->parent()) m = p->localMatrix() * m;
    return m;
}

glm::vec3 Transform::position() const {
    Transform* p = parent();
    return p ? p->TransformPoint(localPosition_) : localPosition_;
}

glm::quat Transform::rotation() const {
    glm::quat q = localRotation_;
    for (Transform* p = parent(); p; p = p->parent()) q = p->localRotation_ * q;
    return q;
}

glm::vec3 Transform::lossyScale() const {
    // Multiplies per axis and ignores rotations between levels, so it is only approximate under a
    // rotated parent with unequal scales.
    glm::vec3 s = localScale_;
    for (Transform* p = parent(); p; p = p->parent()) s *= p->localScale_;
    return s;
}

void Transform::SetPosition(const glm::vec3& world) {
    Transform* p = parent();
    localPosition_ = p ? p->InverseTransformPoint(world) : world;
    Touch();
}

void Transform::SetRotation(const glm::quat& world) {
    Transform* p = parent();
    // World rotation is parent times local, so the parent's inverse goes on the left. Normalising
    // keeps rounding errors from building up.
    localRotation_ = glm::normalize(p ? glm::inverse(p->rotation()) * world : world);
    Touch();
}

void Transform::Touch() {
    version_ = ++lastVersion;
}

uint64_t Transform::latestVersion() {
    return lastVersion;
}

// With a child at version 5 and its parent at 3, moving the parent when the counter stands at 8
// gives it 9, and the child's result rises from 5 to 9.
uint64_t Transform::hierarchyVersion() const {
    uint64_t version = version_;
    for (Transform* p = parent(); p; p = p->parent()) version = std::max(version, p->version_);
    return version;
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
    return glm::vec3(localToWorldMatrix() * glm::vec4(local, 1.f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(worldToLocalMatrix() * glm::vec4(world, 1.f));
}

void Transform::LookAt(const glm::vec3& target) {
    const glm::vec3 d = target - position();
    // A target at practically the same point gives no direction, so the rotation is left alone.
    if (glm::dot(d, d) < 1e-12f) return;
    const float yaw = glm::degrees(std::atan2(d.x, d.z));
    // Negated because positive pitch looks down: an offset of (0, 1, 1) gives yaw 0 and pitch -45.
    const float pitch = glm::degrees(-std::atan2(d.y, std::sqrt(d.x * d.x + d.z * d.z)));
    SetEulerAngles({pitch, yaw, 0.f});
}

size_t Transform::childCount() const {
    return owner_->children().size();
}

Transform& Transform::GetChild(size_t index) const {
    return owner_->children().at(index)->transform();
}

Transform* Transform::Find(std::string_view path) const {
    GameObject* found = owner_->Find(path);
    return found ? &found->transform() : nullptr;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    GameObject& self = *owner_;
    GameObject* target = newParent ? &newParent->gameObject() : nullptr;
    if (target == self.parent()) return;
    // Walks up from the new parent; meeting this object there would close a loop and make every
    // upward walk endless.
    for (GameObject* p = target; p; p = p->parent()) {
        if (p == &self) {
            Log::Error("SetParent: '" + self.path() + "' cannot become a child of itself");
            return;
        }
    }
    World* world = target ? target->world() : self.world();
    if (!world && !self.parent()) {
        Log::Error("SetParent: a detached root cannot be moved by itself");
        return;
    }
    // Read before Reparent, since these walk the old parent chain.
    const glm::vec3 pos = position();
    const glm::quat rot = rotation();
    const glm::vec3 scale = lossyScale();
    self.Reparent(target, world);
    // Needed even when the local pose is kept, because the new parent changes the world pose.
    Touch();
    if (worldPositionStays) {
        SetPosition(pos);
        SetRotation(rot);
        const glm::vec3 parentScale = newParent ? newParent->lossyScale() : glm::vec3(1.f);
        // World scale 2 under a parent of scale -4 gives 2 / 4 * -1 = -0.5. The lower bound avoids
        // dividing by zero, and the tiny offset makes a zero scale count as positive instead of
        // giving sign 0.
        localScale_ = scale / glm::max(glm::abs(parentScale), glm::vec3(1e-6f)) *
                      glm::sign(parentScale + glm::vec3(1e-12f));
    }
}

}  // namespace lk
