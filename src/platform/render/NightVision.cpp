/*
 * Reports whether a world has an enabled NightVision; membership of the enabled set is the only
 * state.
 */
#include "platform/render/NightVision.h"

#include "platform/render/EnabledSet.h"
#include "platform/scene/Reflection.h"

namespace lk {

bool NightVision::AnyOn(const World* world) {
    return !EnabledSet<NightVision>::In(world).empty();
}

LK_REGISTER_COMPONENT(NightVision) {}

}  // namespace lk
