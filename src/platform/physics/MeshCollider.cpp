/*
 * Builds the triangle list that represents static geometry in the physics world: the listed
 * triangles scaled per axis, then twelve triangles for each box. The shape key tells the sync when
 * to ask for that list again.
 */
#include "platform/physics/MeshCollider.h"

#include <algorithm>
#include <array>

#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Reflection.h"

namespace lk {

namespace {

// Twelve outward-facing triangles of an axis-aligned box.
void AddBox(ShapeDef& shape, glm::vec3 center, glm::vec3 half) {
    for (int axis = 0; axis < 3; ++axis) {
        for (float side : {-1.0f, 1.0f}) {
            glm::vec3 outward(0.0f), u(0.0f), v(0.0f);
            outward[axis] = side;
            u[(axis + 1) % 3] = 1.0f;
            v[(axis + 2) % 3] = 1.0f;
            uint32_t first = uint32_t(shape.vertices.size());
            for (glm::vec2 corner :
                 {glm::vec2(-1, -1), glm::vec2(1, -1), glm::vec2(1, 1), glm::vec2(-1, 1)})
                shape.vertices.push_back(center + half * (outward + u * corner.x + v * corner.y));
            const glm::vec3* q = &shape.vertices[first];
            // For axis 0 the corners run along y, then z, so the cross product points to +x on
            // both sides: right for side 1, inward for side -1, where the flipped order is used.
            bool facesOut = glm::dot(glm::cross(q[1] - q[0], q[2] - q[0]), outward) > 0;
            static constexpr std::array<uint32_t, 6> kOut{0, 1, 2, 0, 2, 3};
            static constexpr std::array<uint32_t, 6> kFlipped{0, 2, 1, 0, 3, 2};
            for (uint32_t corner : facesOut ? kOut : kFlipped)
                shape.indices.push_back(first + corner);
        }
    }
}

}  // namespace

Collider::ShapeKey MeshCollider::MakeShapeKey(glm::vec3 scale) const {
    // The eighth slot is left out and so is zero, which keeps bytewise comparison of two keys
    // stable.
    return {scale.x,
            scale.y,
            scale.z,
            float(vertices.size()),
            float(triangles.size()),
            float(boxCenters.size()),
            float(boxSizes.size())};
}

ShapeDef MeshCollider::MakeShape(glm::vec3 scale) const {
    ShapeDef shape;
    shape.type = ShapeType::Mesh;
    for (glm::vec3 vertex : vertices) shape.vertices.push_back(vertex * scale);
    // Listed vertices go in first, so these indices need no offset. Any negative index becomes the
    // largest value instead of wrapping to various large ones.
    for (int index : triangles) shape.indices.push_back(index < 0 ? UINT32_MAX : uint32_t(index));
    if (boxCenters.size() != boxSizes.size())
        Log::Error("MeshCollider on '" + gameObject().path() +
                   "': boxCenters and boxSizes differ in length; the extra entries are ignored");
    // The absolute value keeps the half size positive under a mirrored scale; a negative one would
    // put the outward face on the opposite side.
    for (size_t i = 0; i < std::min(boxCenters.size(), boxSizes.size()); ++i)
        AddBox(shape, boxCenters[i] * scale, 0.5f * glm::abs(boxSizes[i] * scale));
    return shape;
}

LK_REGISTER_COMPONENT(MeshCollider) {
    type.Field("vertices", &MeshCollider::vertices);
    type.Field("triangles", &MeshCollider::triangles);
    type.Field("boxCenters", &MeshCollider::boxCenters);
    type.Field("boxSizes", &MeshCollider::boxSizes);
}

}  // namespace lk
