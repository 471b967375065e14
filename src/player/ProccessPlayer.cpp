#include "player/ProccessPlayer.h"

#include <cmath>

#include "core/DataController.h"
#include "core/GameController.h"
#include "interface/UiManager.h"
#include "platform/core/Log.h"
#include "platform/physics/CharacterController.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Reflection.h"
#include "platform/tween/Tweens.h"
#include "player/PlayerMovement.h"
#include "player/SetCamControl.h"

namespace {
constexpr float kDegrees = 57.29578f;
constexpr float kTurnTime = 1.f;         // seconds of every camera turn
constexpr float kPlayPoint2Hold = 8.5f;  // story point 2 keeps the player still this long
}  // namespace

void ProccessPlayer::ContinueMovePlayer(bool status, float time) {
    StartSequence(ContinueMove(status, time));
}

void ProccessPlayer::StartContinueMove(bool status, float time) {
    ContinueMovePlayer(status, time);
}

void ProccessPlayer::SetContinue(bool status1, float time1, bool status2, float time2) {
    ContinueMovePlayer(status1, time1);
    ContinueMovePlayer(status2, time2);
}

void ProccessPlayer::SetMovePlayer(bool status) {
    if (PlayerMovement* body = pm.get()) {
        body->canMove = status;
        body->setMove();
    }
}

void ProccessPlayer::SetNoiDayMap1(bool status, float time) {
    StartSequence(NoiDayMap1(status, time));
}

void ProccessPlayer::StartRotationCameraXY(lk::Ref<lk::Transform> target, float Time,
                                           bool callBack) {
    StartSequence(RotationCameraXY(target, Time, callBack));
}

void ProccessPlayer::SetPlayPoint2() {
    SetContinue(false, 0.f, true, kPlayPoint2Hold);
    const DataController* data = DataController::ins.get();
    if (GameController* game = GameController::ins.get(); game && data && data->eggs > 2)
        game->SetChimQuy();
}

void ProccessPlayer::ChimQuyAttack(std::function<void()> ac) {
    lk::GameObject* camera = Camera.get();
    if (!camera) {
        // The death must go on without the turn rather than hang.
        lk::Log::Warning("ProccessPlayer: no camera to turn, the demon attack goes on unturned");
        if (ac) ac();
        return;
    }
    const glm::vec3 facing = transform().eulerAngles() + glm::vec3(0.f, 180.f, 0.f);
    lk::Tweens::Rotate(camera->transform(), facing, kTurnTime).OnComplete([ac] {
        if (ac) ac();
    });
}

// A wait of 0 hands over at once, so that "freeze now" holds before anything else runs.
lk::Sequence ProccessPlayer::ContinueMove(bool status, float time) {
    if (time > 0.f) co_await lk::Wait(time);
    if (UiManager* ui = UiManager::ins.get()) ui->SetOff(status);
    SetMovePlayer(status);
    if (SetCamControl* look = sc.get()) look->moveCamPath = !status;
}

lk::Sequence ProccessPlayer::NoiDayMap1(bool status, float time) {
    if (time > 0.f) co_await lk::Wait(time);
    if (UiManager* ui = UiManager::ins.get()) ui->SetDayDienMap1(status);
    SetMovePlayer(!status);
    if (SetCamControl* look = sc.get()) look->moveCamPath = status;
}

lk::Sequence ProccessPlayer::RotationCameraXY(lk::Ref<lk::Transform> target, float Time,
                                              bool callBack) {
    ContinueMovePlayer(false, 0.f);
    if (Time > 0.f) co_await lk::Wait(Time);
    const lk::Transform* aim = target.get();
    lk::GameObject* camera = Camera.get();
    if (!aim || !camera) co_return;
    // Angles of the direction only, so its length does not matter (and a zero one gives 0).
    const glm::vec3 d = aim->position() - transform().position();
    const float yaw = std::atan2(d.x, d.z) * kDegrees;
    const float pitch = std::atan2(d.y, d.z) * kDegrees + 45.f;
    if (SetCamControl* look = sc.get()) look->tempCamTarget = {pitch, yaw};
    lk::Tweens::Rotate(camera->transform(), {pitch, yaw, 0.f}, kTurnTime)
        .OnComplete([self = lk::Ref<ProccessPlayer>(this), callBack] {
            if (ProccessPlayer* player = self.get(); player && callBack)
                player->ContinueMovePlayer(true, 0.f);
        });
}

LK_REGISTER_COMPONENT(ProccessPlayer) {
    type.Field("Camera", &ProccessPlayer::Camera);
    type.Field("pm", &ProccessPlayer::pm);
    type.Field("sc", &ProccessPlayer::sc);
    type.Field("light", &ProccessPlayer::light);
    type.Field("IsWin", &ProccessPlayer::IsWin);
    type.Field("CheckFinishMap1", &ProccessPlayer::CheckFinishMap1);
    type.Method("ContinueMovePlayer", &ProccessPlayer::ContinueMovePlayer);
    type.Method("StartContinueMove", &ProccessPlayer::StartContinueMove);
    type.Method("SetContinue", &ProccessPlayer::SetContinue);
    type.Method("SetMovePlayer", &ProccessPlayer::SetMovePlayer);
    type.Method("SetNoiDayMap1", &ProccessPlayer::SetNoiDayMap1);
    type.Method("StartRotationCameraXY", &ProccessPlayer::StartRotationCameraXY);
    type.Method("SetPlayPoint2", &ProccessPlayer::SetPlayPoint2);
    type.Method("SetParentPlayer", &ProccessPlayer::SetParentPlayer);
    type.Method("SetStartGame2", &ProccessPlayer::SetStartGame2);
    type.Method("FinishMap", &ProccessPlayer::FinishMap);
}

void ProccessPlayer::SetParentPlayer(lk::Ref<lk::Transform> parent, float time) {
    StartSequence(ParentPlayer(parent, time));
}

lk::Sequence ProccessPlayer::ParentPlayer(lk::Ref<lk::Transform> parent, float time) {
    if (time > 0) co_await lk::Wait(time);
    transform().SetParent(parent.get());
}

void ProccessPlayer::SetStartGame2(lk::Ref<lk::Transform> parent, bool IsMove) {
    SetParentPlayer(parent, 0);
    if (PlayerMovement* body = pm.get()) body->CheckMovePlayer = IsMove;
}

void ProccessPlayer::FinishMap(lk::Ref<lk::Transform> parent) {
    SetParentPlayer(parent, 0);
    ContinueMovePlayer(false, 0);
    // The turn towards map 1's finish target (Map1.targetFinishMap1) comes with the map script.
    PlayerMovement* body = pm.get();
    if (!body) return;
    body->CheckMovePlayer = false;
    if (lk::CharacterController* capsule = body->controller.get()) capsule->SetEnabled(false);
}
