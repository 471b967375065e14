#pragma once
// A light at its object's position, shining along the object's forward (+Z). The first enabled
// directional light is the scene's main light; point and spot lights light what is within range
// (the renderer draws the strongest eight). The player's torch is a spot light.
#include "platform/render/EnabledSet.h"
#include "platform/render/RenderFrame.h"

namespace lk {

class Light : public InEnabledSet<Light> {
public:
    LightType type = LightType::Point;
    glm::vec4 color{1.0f};    // alpha unused
    float intensity = 1.0f;   // tweened by the game (0 switches it off)
    float range = 10.0f;      // metres
    float spotAngle = 30.0f;  // full cone, degrees

    LightData data() const;
};

}  // namespace lk
