/*
 * Builds a sphere definition and its matching key from the radius and the object's scale.
 */
#include "platform/physics/SphereCollider.h"

#include <algorithm>

#include "platform/scene/Reflection.h"

namespace lk {

namespace {
float ScaledRadius(float radius, glm::vec3 scale) {
    // Mirrored axes count by size: radius 0.5 at scale (1, -3, 2) gives 1.5.
    glm::vec3 s = glm::abs(scale);
    return radius * std::max({s.x, s.y, s.z});
}
}  // namespace

Collider::ShapeKey SphereCollider::MakeShapeKey(glm::vec3 scale) const {
    // Uses the same scaled radius as MakeShape, so the key changes only when the sphere does.
    return {ScaledRadius(radius, scale)};
}

ShapeDef SphereCollider::MakeShape(glm::vec3 scale) const {
    ShapeDef shape;
    shape.type = ShapeType::Sphere;
    shape.radius = ScaledRadius(radius, scale);
    return shape;
}

LK_REGISTER_COMPONENT(SphereCollider) {
    type.Field("isTrigger", &SphereCollider::isTrigger);
    type.Field("center", &SphereCollider::center);
    type.Field("radius", &SphereCollider::radius);
}

}  // namespace lk
