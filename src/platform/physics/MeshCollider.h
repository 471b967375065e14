#pragma once
// Static level geometry as one triangle mesh: triangles listed in the scene data, boxes (walls,
// floors, steps) turned into triangles, or both. Rays hit only the front of a triangle, the side
// that (v1 - v0) x (v2 - v0) points to; boxes face outwards. A mesh collider is never a trigger.
// The lists are read when the collider is built; changing them later needs a rebuild, which
// happens when the object's scale changes or the collider is enabled again after a change in
// their lengths.
#include <vector>

#include "platform/physics/Collider.h"

namespace lk {

class MeshCollider : public Collider {
public:
    std::vector<glm::vec3> vertices;    // in the object's frame
    std::vector<int> triangles;         // three vertex indices per triangle
    std::vector<glm::vec3> boxCenters;  // boxes in the object's frame, axis-aligned in it
    std::vector<glm::vec3> boxSizes;    // full edge lengths, one per centre

protected:
    ShapeKey MakeShapeKey(glm::vec3 scale) const override;
    ShapeDef MakeShape(glm::vec3 scale) const override;
};

}  // namespace lk
