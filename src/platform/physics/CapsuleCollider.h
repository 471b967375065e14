#pragma once
#include "platform/physics/Collider.h"

namespace lk {

// A capsule standing along the object's Y axis: `height` is the total, caps included (a
// capsule lower than twice its radius is a sphere). The radius grows with the larger of the
// X and Z scales, the height with the Y scale.
class CapsuleCollider : public Collider {
public:
    float radius = 0.5f;
    float height = 2.0f;

protected:
    ShapeKey MakeShapeKey(glm::vec3 scale) const override;
    ShapeDef MakeShape(glm::vec3 scale) const override;
};

// An upright capsule grown with an object's scale (shared with CharacterController).
ShapeDef UprightCapsule(float radius, float height, glm::vec3 scale);

}  // namespace lk
