#pragma once
// A place to look from: its object's pose and a lens. Among the virtual cameras that are on
// (enabled, on an active object), the one switched on most recently is live; the main camera's
// CameraBlender blends to it. Switching one off hands the view back to the most recent of the
// others still on.
#include <cstdint>

#include "platform/render/EnabledSet.h"

namespace lk {

class World;

class VirtualCamera : public InEnabledSet<VirtualCamera> {
public:
    float fieldOfView = 60.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;

    static VirtualCamera* Live(const World* world);
    uint64_t switchedOnAt() const { return switchedOnAt_; }  // grows with each switch-on

    void OnEnable() override;

private:
    uint64_t switchedOnAt_ = 0;
};

}  // namespace lk
