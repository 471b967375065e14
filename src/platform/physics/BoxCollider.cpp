/*
 * Derives the box's key and shape from its size and scale, and registers its fields.
 */
#include "platform/physics/BoxCollider.h"

#include "platform/scene/Reflection.h"

namespace lk {

Collider::ShapeKey BoxCollider::MakeShapeKey(glm::vec3 scale) const {
    // Full edges here, half edges in MakeShape: size 2 at scale -3 gives 6 and 3.
    glm::vec3 extents = glm::abs(size * scale);
    return {extents.x, extents.y, extents.z};
}

ShapeDef BoxCollider::MakeShape(glm::vec3 scale) const {
    ShapeDef shape;
    shape.type = ShapeType::Box;
    shape.halfExtents = 0.5f * glm::abs(size * scale);
    return shape;
}

LK_REGISTER_COMPONENT(BoxCollider) {
    type.Field("isTrigger", &BoxCollider::isTrigger);
    type.Field("center", &BoxCollider::center);
    type.Field("size", &BoxCollider::size);
}

}  // namespace lk
