#pragma once
// Primitive meshes and their bounds. Sizes are those scene data is authored against:
//   Box       1 x 1 x 1, centred
//   Sphere    diameter 1, centred
//   Cylinder  diameter 1, height 2 along Y, centred
//   Capsule   diameter 1, height 2 along Y (hemispherical ends), centred
//   Plane     10 x 10 in XZ facing +Y, centred
//   Quad      1 x 1 in XY facing -Z (seen from a camera looking along +Z), centred
//   Text      3D text; its bounds come from its layout (see TextBounds)
// Triangles wind so that cross(b - a, c - a) points out of the surface.
#include <cstdint>
#include <string_view>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace lk {

enum class MeshKind { Box, Sphere, Cylinder, Capsule, Plane, Quad, Text };

// MeshKind by its lower-case name ("box", "sphere", ...); false when unknown.
bool MeshKindFromName(std::string_view name, MeshKind& kind);

struct Vertex {
    glm::vec3 position;
    glm::vec3 normal;
    glm::vec2 uv;
};

struct MeshData {
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;  // triangle list
};

// Axis-aligned box; empty while min > max.
struct Bounds {
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};

    glm::vec3 center() const { return (min + max) * 0.5f; }
    glm::vec3 extents() const { return (max - min) * 0.5f; }  // half-size
    glm::vec3 size() const { return max - min; }
    bool Contains(const glm::vec3& p) const;
    void Encapsulate(const glm::vec3& p);
};

// The mesh of a primitive (Text has no fixed mesh and gives an empty one).
MeshData GenerateMesh(MeshKind kind);

// Local bounds of a primitive (Text: empty bounds at the origin; see TextBounds).
Bounds PrimitiveBounds(MeshKind kind);

// World bounds of local bounds moved by a model matrix: the box around the eight moved corners.
Bounds TransformBounds(const Bounds& local, const glm::mat4& model);

}  // namespace lk
