/*
 * Moves its object, and the lens of a camera on it, to the live virtual camera, either at once or
 * by an eased blend. Step drives this: a change of target stores the current pose as the start,
 * and later steps mix from there towards the target's pose, read anew each time so that a moving
 * target is still met.
 */
#include "platform/render/CameraBlender.h"

#include <glm/glm.hpp>

#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Reflection.h"

namespace lk {

CameraBlender::Pose CameraBlender::CurrentPose() const {
    Pose p;
    p.position = transform().position();
    p.rotation = transform().rotation();
    if (const Camera* camera = GetComponent<Camera>()) {
        p.fieldOfView = camera->fieldOfView;
        p.nearClip = camera->nearClipPlane;
        p.farClip = camera->farClipPlane;
    }
    return p;
}

void CameraBlender::Apply(const Pose& pose) {
    transform().SetPosition(pose.position);
    transform().SetRotation(pose.rotation);
    if (Camera* camera = GetComponent<Camera>()) {
        camera->fieldOfView = pose.fieldOfView;
        camera->nearClipPlane = pose.nearClip;
        camera->farClipPlane = pose.farClip;
    }
}

void CameraBlender::Step(float delta) {
    VirtualCamera* target = VirtualCamera::Live(world());
    if (!target) {
        // The object keeps its last pose, and clearing following_ makes the next live camera a cut
        // instead of a blend.
        live_ = nullptr;
        following_ = false;
        return;
    }
    if (target != live_.get()) {
        // Taken from the object itself, so a switch in the middle of a blend continues from the
        // pose on screen without a jump.
        from_ = CurrentPose();
        elapsed_ = 0.0f;
        duration_ = following_ ? std::max(defaultBlend, 0.0f) : 0.0f;
        live_ = target;
        following_ = true;
        delta = 0.0f;  // the blend starts on the frame of the switch
    }
    Pose to;
    to.position = target->transform().position();
    to.rotation = target->transform().rotation();
    to.fieldOfView = target->fieldOfView;
    to.nearClip = target->nearClipPlane;
    to.farClip = target->farClipPlane;
    // Also catches a zero duration, which would otherwise divide by zero below.
    if (elapsed_ >= duration_) {
        Apply(to);
        return;
    }
    elapsed_ = std::min(elapsed_ + std::max(delta, 0.0f), duration_);
    const float s = elapsed_ / duration_;
    // With a duration of 2 and 0.5 elapsed, s is 0.25 and t about 0.156.
    const float t = s * s * (3.0f - 2.0f * s);  // ease in and out
    Pose p;
    p.position = glm::mix(from_.position, to.position, t);
    p.rotation = glm::slerp(from_.rotation, to.rotation, t);
    p.fieldOfView = glm::mix(from_.fieldOfView, to.fieldOfView, t);
    p.nearClip = glm::mix(from_.nearClip, to.nearClip, t);
    p.farClip = glm::mix(from_.farClip, to.farClip, t);
    Apply(p);
}

LK_REGISTER_COMPONENT(CameraBlender) {
    type.Field("defaultBlend", &CameraBlender::defaultBlend);
}

}  // namespace lk
