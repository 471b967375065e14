/*
 * Works out how many screen pixels one canvas unit covers, and from that the canvas size in units.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/render/EnabledSet.h"
#include "platform/scene/Reflection.h"

namespace lk::ui {

float Canvas::ScaleFactor(glm::ivec2 screen) const {
    if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f) return 1.0f;
    const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    const float logWidth = std::log2(std::max(screen.x, 1) / referenceResolution.x);
    const float logHeight = std::log2(std::max(screen.y, 1) / referenceResolution.y);
    // With a 1280x720 reference and a 2560x720 screen the logs are 1 and 0: match 0 gives 2, match
    // 1 gives 1, and 0.5 gives about 1.41.
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

glm::vec2 Canvas::Size(glm::ivec2 screen) const {
    return glm::vec2(screen) / ScaleFactor(screen);
}

LK_REGISTER_COMPONENT(Canvas) {
    type.Field("referenceResolution", &Canvas::referenceResolution);
    type.Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight);
    type.Field("sortingOrder", &Canvas::sortingOrder);
}

}  // namespace lk::ui
