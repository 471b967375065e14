/*
 * Decides which virtual camera is live by stamping each switch-on from one growing counter and
 * picking the highest stamp.
 */
#include "platform/render/VirtualCamera.h"

#include "platform/render/EnabledSet.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Reflection.h"

namespace lk {

namespace {
uint64_t gSwitchCount = 0;
}

void VirtualCamera::OnEnable() {
    InEnabledSet::OnEnable();
    // Switching on A, B, then A again gives A stamp 3 against B's 2, so A is live.
    switchedOnAt_ = ++gSwitchCount;
}

VirtualCamera* VirtualCamera::Live(const World* world) {
    VirtualCamera* live = nullptr;
    for (VirtualCamera* v : EnabledSet<VirtualCamera>::In(world)) {
        if (!live || v->switchedOnAt_ > live->switchedOnAt_) live = v;
    }
    return live;
}

LK_REGISTER_COMPONENT(VirtualCamera) {
    type.Field("fieldOfView", &VirtualCamera::fieldOfView);
    type.Field("nearClipPlane", &VirtualCamera::nearClipPlane);
    type.Field("farClipPlane", &VirtualCamera::farClipPlane);
}

}  // namespace lk
