#pragma once
// The look of a scene: background, ambient light and fog. The most recently enabled settings
// of the world apply; with none, the defaults below.
#include <glm/vec3.hpp>

#include "platform/render/EnabledSet.h"

namespace lk {

class RenderSettings : public InEnabledSet<RenderSettings> {
public:
    glm::vec3 backgroundColor{0.02f, 0.02f, 0.03f};
    glm::vec3 ambientColor{0.1f, 0.1f, 0.1f};
    bool fog = false;
    glm::vec3 fogColor{0.0f};
    float fogStartDistance = 10.0f;
    float fogEndDistance = 60.0f;

    static const RenderSettings* Current(const World* world);  // null: use the defaults
};

}  // namespace lk
