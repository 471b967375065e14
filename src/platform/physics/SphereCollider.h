#pragma once
#include "platform/physics/Collider.h"

namespace lk {

// A sphere around `center`; its radius grows with the largest of the object's scale axes.
class SphereCollider : public Collider {
public:
    float radius = 0.5f;

protected:
    ShapeKey MakeShapeKey(glm::vec3 scale) const override;
    ShapeDef MakeShape(glm::vec3 scale) const override;
};

}  // namespace lk
