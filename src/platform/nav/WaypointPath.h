#pragma once
// A waypoint path: the children of its object, in order, are the waypoints (their world
// positions, read live, so a path may move). PathFollower components travel along it.
#include <glm/glm.hpp>

#include "platform/scene/Component.h"

namespace lk {

class WaypointPath : public Component {
public:
    int waypointCount() const;
    // The world position of waypoint `index` (clamped into the path); the path's own position
    // when it has no waypoints.
    glm::vec3 WaypointPosition(int index) const;
};

}  // namespace lk
