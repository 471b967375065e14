/*
 * Forwards static queries to the Navigation object of the current world's NavigationSystem, looked
 * up anew on each call, so nothing is held between calls.
 */
#include "platform/nav/NavMesh.h"

#include "platform/nav/NavigationSystem.h"
#include "platform/scene/World.h"

namespace lk {

bool NavMesh::SamplePosition(glm::vec3 point, NavMeshHit& hit, float maxDistance) {
    NavigationSystem* system = NavigationSystem::Of(World::CurrentOrNull());
    hit = system ? system->navigation().SamplePosition(point, maxDistance) : NavMeshHit{};
    return hit.hit;
}

NavPathStatus NavMesh::CalculatePath(glm::vec3 from, glm::vec3 to,
                                     std::vector<glm::vec3>& corners) {
    // Cleared before the lookup, so corners of an earlier query do not remain when there is no
    // system.
    corners.clear();
    NavigationSystem* system = NavigationSystem::Of(World::CurrentOrNull());
    return system ? system->navigation().CalculatePath(from, to, &corners) : NavPathStatus::Invalid;
}

}  // namespace lk
