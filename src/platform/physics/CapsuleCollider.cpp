/*
 * Scales a capsule's radius and height into a shape, from which the collider also takes its key.
 */
#include "platform/physics/CapsuleCollider.h"

#include <algorithm>

#include "platform/scene/Reflection.h"

namespace lk {

ShapeDef UprightCapsule(float radius, float height, glm::vec3 scale) {
    glm::vec3 s = glm::abs(scale);
    ShapeDef shape;
    shape.type = ShapeType::Capsule;
    // Radius 0.5 and height 2 at scale (2, 3, -4) become radius 2 and height 6.
    shape.radius = radius * std::max(s.x, s.z);
    shape.height = height * s.y;
    return shape;
}

Collider::ShapeKey CapsuleCollider::MakeShapeKey(glm::vec3 scale) const {
    // Scales that yield the same capsule share a key, such as (1, 1, 2) and (2, 1, 2).
    ShapeDef shape = MakeShape(scale);
    return {shape.radius, shape.height};
}

ShapeDef CapsuleCollider::MakeShape(glm::vec3 scale) const {
    return UprightCapsule(radius, height, scale);
}

LK_REGISTER_COMPONENT(CapsuleCollider) {
    type.Field("isTrigger", &CapsuleCollider::isTrigger);
    type.Field("center", &CapsuleCollider::center);
    type.Field("radius", &CapsuleCollider::radius);
    type.Field("height", &CapsuleCollider::height);
}

}  // namespace lk
