#include "player/SetCamControl.h"

#include <algorithm>

#include "core/Pref.h"
#include "platform/io/PlayerSettings.h"
#include "platform/runtime/Time.h"
#include "platform/scene/Reflection.h"
#include "player/FixedTouchField.h"

namespace {
constexpr float kLookFrameTime = 1.f / 60.f;
}

void SetCamControl::Start() {
    sensitivityCam = Pref::GetSensi();
}

void SetCamControl::Update() {
    if (moveCamPath) return;
    glm::vec2 drag(0.f);
    if (FixedTouchField* field = touchField.get()) {
        field->Measure();
        drag = field->TouchDist;
    }
    // The drag already holds every pixel moved since the last frame, so it is not multiplied by
    // this frame's time again (that turned faster the slower the frame rate): the turn per pixel
    // is the one a 60 fps frame gives, scaled with game time so that a stopped game stands still.
    const float turn = kLookFrameTime * lk::Time::timeScale() * sensitivityCam;
    if (lk::PlayerSettings::Current().invertY) drag.y = -drag.y;  // the player's choice
    // Screen y grows upwards: a drag up lowers the pitch, which looks up. (Not std::clamp: a
    // scene with the bounds the wrong way round gets the lower bound, not undefined behaviour.)
    const float pitch =
        std::max(minCamAngle, std::min(maxCamAngle, tempCamTarget.x - drag.y * turn));
    const float yaw = tempCamTarget.y + drag.x * turn;
    tempCamTarget = {pitch, yaw};
    if (lk::Transform* target = camTarget.get()) target->SetEulerAngles({pitch, yaw, 0.f});
}

LK_REGISTER_COMPONENT(SetCamControl) {
    type.Field("tempCamTarget", &SetCamControl::tempCamTarget);
    type.Field("minCamAngle", &SetCamControl::minCamAngle);
    type.Field("maxCamAngle", &SetCamControl::maxCamAngle);
    type.Field("sensitivityCam", &SetCamControl::sensitivityCam);
    type.Field("touchField", &SetCamControl::touchField);
    type.Field("camTarget", &SetCamControl::camTarget);
    type.Field("moveCamPath", &SetCamControl::moveCamPath);
}
