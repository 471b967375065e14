/*
 * Registers the light's fields for scene data and turns the component into a plain LightData
 * value.
 */
#include "platform/render/Light.h"

#include "platform/render/EnabledSet.h"
#include "platform/render/SceneEnums.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Reflection.h"

namespace lk {

// Position and direction are read from the transform at each call, and the colour's alpha is
// dropped here.
LightData Light::data() const {
    return {
        type,     transform().position(), transform().forward(), glm::vec3(color), intensity, range,
        spotAngle};
}

LK_REGISTER_COMPONENT(Light) {
    type.Field("lightType", &Light::type);  // "type" names the component in scene data
    type.Field("color", &Light::color);
    type.Field("intensity", &Light::intensity);
    type.Field("range", &Light::range);
    type.Field("spotAngle", &Light::spotAngle);
}

}  // namespace lk
