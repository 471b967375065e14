/*
 * Picks the settings that apply to a world and ties the class's fields to their names in scene
 * data.
 */
#include "platform/render/RenderSettings.h"

#include "platform/render/EnabledSet.h"
#include "platform/scene/Reflection.h"

namespace lk {

const RenderSettings* RenderSettings::Current(const World* world) {
    const auto all = EnabledSet<RenderSettings>::In(world);
    // The set's last entry wins over the others; on null, BuildFrame keeps the defaults of
    // RenderFrame.
    return all.empty() ? nullptr : all.back();
}

LK_REGISTER_COMPONENT(RenderSettings) {
    type.Field("backgroundColor", &RenderSettings::backgroundColor);
    type.Field("ambientColor", &RenderSettings::ambientColor);
    type.Field("fog", &RenderSettings::fog);
    type.Field("fogColor", &RenderSettings::fogColor);
    type.Field("fogStartDistance", &RenderSettings::fogStartDistance);
    type.Field("fogEndDistance", &RenderSettings::fogEndDistance);
}

}  // namespace lk
