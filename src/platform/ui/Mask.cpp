/*
 * Registers the mask's one field so scene data can set it.
 */
#include "platform/ui/Mask.h"

#include "platform/scene/Reflection.h"

namespace lk::ui {

LK_REGISTER_COMPONENT(Mask) {
    type.Field("showMaskGraphic", &Mask::showMaskGraphic);
}

}  // namespace lk::ui
