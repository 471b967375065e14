#include "creatures/CreatureMoves.h"

#include <cmath>

namespace creatures {

float FaceYaw(glm::vec3 from, glm::vec3 to) {
    constexpr float kDegrees = 57.29578f;
    return std::atan2(from.x - to.x, from.z - to.z) * kDegrees + 180.f;
}

int LastDigit(const std::string& name) {
    if (name.empty()) return -1;
    const char last = name.back();
    return last >= '0' && last <= '9' ? last - '0' : -1;
}

}  // namespace creatures
