#pragma once
// Small rules the creatures share: the face-target heading and the number a scene object's
// name carries in its last character.
#include <glm/glm.hpp>
#include <string>

namespace creatures {

// The yaw (degrees) that turns an object at `from` to face `to`: atan2 of the offset away from
// the target, plus half a turn.
float FaceYaw(glm::vec3 from, glm::vec3 to);

// The digit in the last character of `name`; -1 when there is none.
int LastDigit(const std::string& name);

}  // namespace creatures
