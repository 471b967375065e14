#pragma once
// The input of a navigation-mesh bake: a triangle soup in world space and the agent the mesh is
// made for. Both feed the hash that keys the bake's cache file (NavMeshData).
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace lk {

// The agent a navigation mesh is baked for. Distances in metres, angles in degrees.
struct NavBuildSettings {
    float agentRadius = 0.5f;     // walkable area keeps this far from walls and edges [> 0]
    float agentHeight = 2.0f;     // minimum free height above walkable ground [> 0]
    float agentMaxClimb = 0.4f;   // highest step walked up or down [>= 0]
    float agentMaxSlope = 45.0f;  // steepest walkable ground [0, 90)
    float cellSize = 0.0f;        // horizontal voxel size; 0 picks agentRadius / 3
    float cellHeight = 0.0f;      // vertical voxel size; 0 picks cellSize / 2
    float minRegionArea = 2.0f;   // walkable islands smaller than this (m²) are dropped

    float ResolvedCellSize() const { return cellSize > 0 ? cellSize : agentRadius / 3.0f; }
    float ResolvedCellHeight() const {
        return cellHeight > 0 ? cellHeight : ResolvedCellSize() / 2;
    }
};

// A triangle faces the direction of cross(b - a, c - a); only faces turned up by no more than
// the agent's max slope are walkable. Triangles marked not walkable still block the agent.
class NavGeometry {
public:
    void AddTriangle(glm::vec3 a, glm::vec3 b, glm::vec3 c, bool walkable = true);
    // A box of `size` centred on `center`, both in the local space of `localToWorld`; its faces
    // point outwards whatever the transform (mirroring included).
    void AddBox(const glm::mat4& localToWorld, glm::vec3 center, glm::vec3 size,
                bool walkable = true);
    void Append(const NavGeometry& other);

    bool empty() const { return indices_.empty(); }
    int triangleCount() const { return static_cast<int>(indices_.size() / 3); }
    const std::vector<glm::vec3>& vertices() const { return vertices_; }
    const std::vector<int>& indices() const { return indices_; }
    const std::vector<uint8_t>& walkable() const { return walkable_; }  // one flag per triangle

private:
    std::vector<glm::vec3> vertices_;
    std::vector<int> indices_;
    std::vector<uint8_t> walkable_;
};

}  // namespace lk
