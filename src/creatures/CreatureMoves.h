#pragma once
// Small rules the creatures share: the face-target heading, the number a scene object's name
// carries in its last character, and the random navigation destination of the wanderers.
#include <glm/glm.hpp>
#include <optional>
#include <string>

namespace lk {
class Navigation;
}

namespace creatures {

// The yaw (degrees) that turns an object at `from` to face `to`: atan2 of the offset away from
// the target, plus half a turn.
float FaceYaw(glm::vec3 from, glm::vec3 to);

// The digit in the last character of `name`; -1 when there is none.
int LastDigit(const std::string& name);

// A wander destination around `center`: the candidate center + range * u1 + range * u2 (u1, u2
// two random points in the unit ball, so up to 2 * range away), taken to the nearest mesh point
// within 1 m over every mesh; none when no mesh is that near, and the caller tries again later.
std::optional<glm::vec3> RandomNavPoint(const lk::Navigation& navigation, glm::vec3 center,
                                        float range);

}  // namespace creatures
