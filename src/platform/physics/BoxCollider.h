#pragma once
#include "platform/physics/Collider.h"

namespace lk {

// A box of `size` (full edge lengths) around `center`, turning with its object.
class BoxCollider : public Collider {
public:
    glm::vec3 size{1.0f};

protected:
    ShapeKey MakeShapeKey(glm::vec3 scale) const override;
    ShapeDef MakeShape(glm::vec3 scale) const override;
};

}  // namespace lk
