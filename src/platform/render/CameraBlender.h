#pragma once
// Sits on the main camera's object and moves it to the live virtual camera. When the live one
// changes, the camera blends from wherever it is (also from the middle of another blend) to the
// new one over defaultBlend seconds of game time, easing in and out; position, rotation, field
// of view and clip planes all blend. Between switches it follows the live camera exactly. The
// first live camera, and a blend time of 0, cut at once. With no virtual camera on, the camera
// stays where it is.
#include "platform/render/VirtualCamera.h"
#include "platform/scene/Component.h"

#include <glm/gtc/quaternion.hpp>

namespace lk {

class CameraBlender : public Component {
public:
    float defaultBlend = 2.0f;  // seconds; the blend time of the next switch

    VirtualCamera* liveCamera() const { return live_.get(); }
    bool isBlending() const { return elapsed_ < duration_; }

    // Advances by delta seconds and moves the camera (the render system calls it after
    // LateUpdate every frame).
    void Step(float delta);

private:
    struct Pose {
        glm::vec3 position{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        float fieldOfView = 60.0f;
        float nearClip = 0.3f;
        float farClip = 1000.0f;
    };
    Pose CurrentPose() const;
    void Apply(const Pose& pose);

    Ref<VirtualCamera> live_;
    bool following_ = false;  // a virtual camera was live last step
    Pose from_;
    float elapsed_ = 0.0f;
    float duration_ = 0.0f;
};

}  // namespace lk
