#pragma once
// Marks its object as navigation geometry: a box in the object's local space (its scale and
// rotation apply) that the NavMeshSurface above it bakes. The top of a walkable box is ground to
// walk on; every box blocks agents.
#include <glm/glm.hpp>

#include "platform/scene/Component.h"

namespace lk {

class NavMeshBox : public Component {
public:
    glm::vec3 center{0.0f};
    glm::vec3 size{1.0f};
    bool walkable = true;
};

}  // namespace lk
