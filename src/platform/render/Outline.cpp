/*
 * Registers the outline's colour and inner glow so that scene data can set them.
 */
#include "platform/render/Outline.h"

#include "platform/render/EnabledSet.h"
#include "platform/scene/Reflection.h"

namespace lk {

LK_REGISTER_COMPONENT(Outline) {
    type.Field("color", &Outline::color);
    type.Field("innerGlow", &Outline::innerGlow);
}

}  // namespace lk
