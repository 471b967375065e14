/*
 * Enabling the object sets off the whole attack: music and notification first, then two tweens
 * side by side, the leap and the growth. The end of the leap calls Land, which applies the impact
 * and decides from the egg count whether the player is attacked. SetMove and ChangePath stand
 * apart from this and only drive the path follower.
 */
#include "creatures/ChimQuy.h"

#include "audiovisual/AudioManagers.h"
#include "core/ConstName.h"
#include "core/DataController.h"
#include "core/GameController.h"
#include "creatures/CameraShake.h"
#include "interface/UiManager.h"
#include "platform/scene/Reflection.h"
#include "platform/tween/Tweens.h"
#include "player/ProccessPlayer.h"

LK_REGISTER_COMPONENT(ChimQuy) {
    type.Field("target", &ChimQuy::target);
    type.Field("animator", &ChimQuy::animator);
    type.Field("sm", &ChimQuy::sm);
    type.Field("pathManager", &ChimQuy::pathManager);
    type.Field("ghe", &ChimQuy::ghe);
    type.Method("SetMove", &ChimQuy::SetMove);
    type.Method("ChangePath", &ChimQuy::ChangePath);
}

namespace {
constexpr float kLeapHeight = 8.f, kLeapTime = 1.5f;
constexpr float kGrownScale = 1.5f, kGrowTime = 1.f;
constexpr glm::vec3 kPush{0.f, 200.f, 200.f};
constexpr int kFewestEggsToLive = 3;
}  // namespace

void ChimQuy::OnEnable() {
    GameController* game = GameController::ins.get();
    if (AudioManagers* audio = AudioManagers::Ins.get(); game && audio)
        game->SetMusic(audio->story6, 1, 0.2f);
    if (UiManager* ui = UiManager::ins.get()) ui->SetNotifiCation(6);
    lk::Ref<ChimQuy> self(this);
    // Without a target there is no leap and so no Land, which means no push, shake or attack; the
    // growth below runs all the same.
    if (const lk::Transform* spot = target.get())
        lk::Tweens::Jump(transform(), spot->position(), kLeapHeight, 1, kLeapTime)
            .SetEase(lk::Ease::InCubic)
            .OnComplete([self] {
                if (ChimQuy* bird = self.get()) bird->Land();
            });
    // The growth takes 1 s and the leap 1.5 s, so status 3 is set about half a second before Land
    // sets status 1.
    lk::Tweens::Scale(transform(), kGrownScale, kGrowTime).OnComplete([self] {
        if (ChimQuy* bird = self.get()) bird->SetAni(3);
    });
}

void ChimQuy::Land() {
    SetAni(1);
    if (lk::Rigidbody* chair = ghe.get()) chair->AddForce(kPush);
    if (CameraShake* shake = CameraShake::instance.get()) shake->ShakeCamera(1.f, 1.f);
    if (AudioManagers* audio = AudioManagers::Ins.get()) audio->SetSfx(audio->ChimQuy, 0.4f);
    const DataController* data = DataController::ins.get();
    GameController* game = GameController::ins.get();
    // With 2 eggs the attack follows, with 3 it does not. If there is no DataController the player
    // is spared.
    if (data && data->eggs < kFewestEggsToLive && game && game->ProccessPlayer)
        game->ProccessPlayer->SetChimQuyAttackPlayer();
}

void ChimQuy::SetMove() {
    SetAni(2);
    if (lk::PathFollower* follower = sm.get()) follower->StartMove();
}

void ChimQuy::ChangePath() {
    lk::PathFollower* follower = sm.get();
    if (!follower) return;
    // The new path and the flag are set before StartMove, so that the trip begins with them.
    follower->SetPath(pathManager);
    follower->moveToPath = false;
    follower->StartMove();
}

void ChimQuy::SetAni(int status) {
    if (lk::Animator* ani = animator.get()) ani->SetInteger(ConstName::Status, status);
}
