/*
 * Computes headings, name digits and navigation points from the arguments alone, apart from the
 * random source, and keeps no state between calls.
 */
#include "creatures/CreatureMoves.h"

#include <cmath>

#include "platform/nav/Navigation.h"
#include "platform/runtime/Random.h"

namespace creatures {

float FaceYaw(glm::vec3 from, glm::vec3 to) {
    constexpr float kDegrees = 57.29578f;
    // From (0,0,0) to (0,0,5) this is atan2(0, -5) = 180 degrees, plus 180 = 360, the same heading
    // as 0. Height plays no part.
    return std::atan2(from.x - to.x, from.z - to.z) * kDegrees + 180.f;
}

int LastDigit(const std::string& name) {
    if (name.empty()) return -1;
    const char last = name.back();
    return last >= '0' && last <= '9' ? last - '0' : -1;
}

std::optional<glm::vec3> RandomNavPoint(const lk::Navigation& navigation, glm::vec3 center,
                                        float range) {
    constexpr float kSnap = 1.f;
    const glm::vec3 candidate =
        center + lk::Random::InsideUnitSphere() * range + lk::Random::InsideUnitSphere() * range;
    const lk::NavMeshHit hit = navigation.SamplePosition(candidate, kSnap);
    if (!hit.hit) return std::nullopt;
    return hit.position;
}

}  // namespace creatures
