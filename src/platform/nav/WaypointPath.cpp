/*
 * Holds no waypoint list of its own; both calls ask the transform's children each time.
 */
#include "platform/nav/WaypointPath.h"

#include <algorithm>

#include "platform/scene/GameObject.h"
#include "platform/scene/Reflection.h"

namespace lk {

int WaypointPath::waypointCount() const {
    return static_cast<int>(transform().childCount());
}

glm::vec3 WaypointPath::WaypointPosition(int index) const {
    const int count = waypointCount();
    // Must come before the clamp, whose bounds would be 0 and -1 here, which std::clamp does not
    // allow.
    if (count == 0) return transform().position();
    return transform().GetChild(std::clamp(index, 0, count - 1)).position();
}

}  // namespace lk

using lk::WaypointPath;

LK_REGISTER_COMPONENT(WaypointPath) {}
