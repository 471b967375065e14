#pragma once
// Navigation queries of the current world, for game code:
//
//     NavMeshHit hit;
//     if (NavMesh::SamplePosition(candidate, hit, 1.0f)) agent->SetDestination(hit.position);
//
// Without a world or a NavigationSystem in it every query finds nothing.
#include <vector>

#include <glm/glm.hpp>

#include "platform/nav/Navigation.h"

namespace lk {

class NavMesh {
public:
    // The nearest point of any mesh within `maxDistance` (straight line) of `point`.
    static bool SamplePosition(glm::vec3 point, NavMeshHit& hit, float maxDistance);
    // The corners of the shortest walk between the mesh points nearest `from` and `to`.
    static NavPathStatus CalculatePath(glm::vec3 from, glm::vec3 to,
                                       std::vector<glm::vec3>& corners);
};

}  // namespace lk
