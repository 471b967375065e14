/*
 * Collects triangles as three parallel lists: vertices, three indices per triangle and one
 * walkable flag per triangle. Each adding method first notes the current vertex count and offsets
 * its new indices by it, so shapes and whole geometries can be appended in sequence. The lists
 * must grow together, since the bake reads flag i for triangle i.
 */
#include "platform/nav/NavGeometry.h"

#include <array>

namespace lk {

void NavGeometry::AddTriangle(glm::vec3 a, glm::vec3 b, glm::vec3 c, bool walkable) {
    const int first = static_cast<int>(vertices_.size());
    vertices_.insert(vertices_.end(), {a, b, c});
    indices_.insert(indices_.end(), {first, first + 1, first + 2});
    walkable_.push_back(walkable ? 1 : 0);
}

void NavGeometry::AddBox(const glm::mat4& localToWorld, glm::vec3 center, glm::vec3 size,
                         bool walkable) {
    const glm::vec3 half = size * 0.5f;
    std::array<glm::vec3, 8> corners;
    for (int i = 0; i < 8; ++i) {
        // Bits 0, 1 and 2 of the corner number choose the x, y and z side. Corner 5 (binary 101)
        // is +x, -y, +z, and kFaces relies on this numbering.
        const glm::vec3 sign((i & 1) ? 1 : -1, (i & 2) ? 1 : -1, (i & 4) ? 1 : -1);
        corners[i] = glm::vec3(localToWorld * glm::vec4(center + sign * half, 1.0f));
    }
    // Each face: its outward axis and its four corners going round it. The winding is chosen
    // per face against the transformed axis, which still points out of a flat or mirrored box.
    struct Face {
        glm::vec3 axis;
        int corners[4];
    };
    static const Face kFaces[6] = {{{-1, 0, 0}, {0, 2, 6, 4}}, {{1, 0, 0}, {1, 3, 7, 5}},
                                   {{0, -1, 0}, {0, 1, 5, 4}}, {{0, 1, 0}, {2, 3, 7, 6}},
                                   {{0, 0, -1}, {0, 1, 3, 2}}, {{0, 0, 1}, {4, 5, 7, 6}}};
    const int first = static_cast<int>(vertices_.size());
    vertices_.insert(vertices_.end(), corners.begin(), corners.end());
    for (const Face& face : kFaces) {
        const int* ring = face.corners;
        const glm::vec3& a = corners[ring[0]];
        const glm::vec3& b = corners[ring[1]];
        const glm::vec3& c = corners[ring[2]];
        const glm::vec3 outward = glm::vec3(localToWorld * glm::vec4(face.axis, 0.0f));
        const bool flip = glm::dot(glm::cross(b - a, c - a), outward) < 0;
        // Swapping the second and fourth corners reverses the ring but keeps its start.
        // Untransformed, the -x face 0, 2, 6, 4 has a normal along +x, so it is flipped to 0, 4,
        // 6, 2 and split into 0, 4, 6 and 0, 6, 2.
        const int order[4] = {ring[0], flip ? ring[3] : ring[1], ring[2], flip ? ring[1] : ring[3]};
        indices_.insert(indices_.end(), {first + order[0], first + order[1], first + order[2],
                                         first + order[0], first + order[2], first + order[3]});
        walkable_.insert(walkable_.end(), 2, walkable ? 1 : 0);
    }
}

void NavGeometry::Append(const NavGeometry& other) {
    const int first = static_cast<int>(vertices_.size());
    vertices_.insert(vertices_.end(), other.vertices_.begin(), other.vertices_.end());
    for (int index : other.indices_) indices_.push_back(first + index);
    walkable_.insert(walkable_.end(), other.walkable_.begin(), other.walkable_.end());
}

}  // namespace lk
