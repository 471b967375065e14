/*
 * Moves a pursuer along waypoint paths and interrupts the walk with turns. A stop to face
 * something stores the heading in BotRotaion, pauses the follower and acts when the turn tween
 * completes; going on turns back to that heading before the follower resumes. The sensors keep
 * checkMove up to date and call SetResume or PauseMove, while waypoint events and "SetBot" volumes
 * bring the look at the demon bird, the run, the end stop and the ride on the elevator. OnPath
 * decides which of these applies, by the current path's name.
 */
#include "creatures/ProccessSheriff.h"

#include "audiovisual/AudioManagers.h"
#include "core/ConstName.h"
#include "core/GameController.h"
#include "core/MapController.h"
#include "creatures/CreatureMoves.h"
#include "creatures/ProccessInteracBot.h"
#include "interface/UiManager.h"
#include "platform/core/EntryAt.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Reflection.h"
#include "platform/tween/Tweens.h"
#include "player/ProccessPlayer.h"

LK_REGISTER_COMPONENT(ProccessSheriff) {
    type.Field("sm", &ProccessSheriff::sm);
    type.Field("ProccessInteracBotl", &ProccessSheriff::ProccessInteracBotl);
    type.Field("Target", &ProccessSheriff::Target);
    type.Field("CheckLook", &ProccessSheriff::CheckLook);
    type.Field("checkMove", &ProccessSheriff::checkMove);
    type.Field("CheckStart", &ProccessSheriff::CheckStart);
    type.Field("timeRo", &ProccessSheriff::timeRo);
    type.Field("anim", &ProccessSheriff::anim);
    type.Field("BotRotaion", &ProccessSheriff::BotRotaion);
    type.Field("pathManager", &ProccessSheriff::pathManager);
    type.Field("IsVelmo", &ProccessSheriff::IsVelmo);
    type.Field("IsPlayer", &ProccessSheriff::IsPlayer);
    type.Field("CheckPause", &ProccessSheriff::CheckPause);
    type.Field("TargetFly", &ProccessSheriff::TargetFly);
    type.Field("IsMove", &ProccessSheriff::IsMove);
    type.Field("CheckCollider", &ProccessSheriff::CheckCollider);
    type.Method("StartMove", &ProccessSheriff::StartMove);
    type.Method("MoveBird", &ProccessSheriff::MoveBird);
    type.Method("ChangePath",
                static_cast<void (ProccessSheriff::*)(lk::Ref<lk::WaypointPath>, int, int, int)>(
                    &ProccessSheriff::ChangePath));
    type.Method("SetColliPlayer", &ProccessSheriff::SetColliPlayer);
    type.Method("PauseMove", &ProccessSheriff::PauseMove);
    type.Method("SetResume", &ProccessSheriff::SetResume);
    type.Method("SetAni", &ProccessSheriff::SetAni);
    type.Method("SetPath", &ProccessSheriff::SetPath);
    type.Method("SetPathContainer", &ProccessSheriff::SetPathContainer);
    type.Method("RotationSheriff", &ProccessSheriff::RotationSheriff);
    type.Method("SetPoint", &ProccessSheriff::SetPoint);
    type.Method("RotationBrid", &ProccessSheriff::RotationBrid);
    type.Method("finishPath", &ProccessSheriff::finishPath);
    type.Method("ChangePath",
                static_cast<void (ProccessSheriff::*)()>(&ProccessSheriff::ChangePath));
    type.Method("finishMap", &ProccessSheriff::finishMap);
}

namespace {
constexpr int kRun = 3;            // status while running
constexpr float kRunSpeed = 10.f;  // after the demon-bird look
constexpr float kLookAtBird = 2.f;
constexpr float kWaitForPlayer = 1.f;
constexpr float kEndStopTimeout = 10.f;
constexpr float kEndTurn = 0.5f;                    // the turn at the end of the first paths
constexpr int kStopVolume = 1, kEndStopVolume = 0;  // "SetBot" volume digits

// Null when the controller or its map is missing, so callers have one pointer to test.
Map1* MapOne() {
    MapController* maps = MapController::Ins.get();
    return maps ? maps->Map1.get() : nullptr;
}

lk::WaypointPath* MapPath(int k) {
    Map1* map = MapOne();
    return map ? lk::EntryAt(map->paths, k, "Map1.paths") : nullptr;
}

ProccessPlayer* ScenePlayer() {
    GameController* game = GameController::ins.get();
    return game ? game->ProccessPlayer.get() : nullptr;
}

glm::vec3 Turned(glm::vec3 euler, float degrees) {
    return euler + glm::vec3(0.f, degrees, 0.f);
}
}  // namespace

void ProccessSheriff::Update() {
    const lk::Transform* target = Target.get();
    // The rotation is written on every frame while CheckLook holds, which would override a turn
    // tween; SetResume therefore clears the flag before it turns.
    if (!CheckLook || !target) return;
    transform().SetEulerAngles(
        {0.f, creatures::FaceYaw(transform().position(), target->position()), 0.f});
}

void ProccessSheriff::OnTriggerEnter(lk::Collider& other) {
    lk::GameObject& volume = other.gameObject();
    if (!volume.CompareTag(ConstName::SetBot)) return;
    const int digit = creatures::LastDigit(volume.name());
    lk::PathFollower* follower = sm.get();
    // The volume switches itself off, so it stops the pursuer once. The sensors go off too, and
    // MoveBird is the call that resumes the walk and brings them back.
    if (digit == kStopVolume) {
        if (follower) follower->Pause();
        SetAni(0);
        SetSensors(false);
        volume.SetActive(false);
    } else if (digit == kEndStopVolume && OnPath(4)) {
        IsMove = false;
        if (follower) follower->Pause();
        SetAni(0);
        // While CheckPause is set, SetColliPlayer only records the player. Clearing it lets a
        // player who arrives later end this stop through RunOn.
        CheckPause = false;
        StartSequence(WaitForPlayer());
        StartSequence(EndStopTimeout());
        volume.SetActive(false);
    }
}

void ProccessSheriff::StartMove() {
    SetAni(1);
    if (lk::PathFollower* follower = sm.get()) follower->StartMove();
    // Until this is set the sensors only update checkMove and start no turn.
    CheckStart = true;
    SetSensors(true);
}

void ProccessSheriff::MoveBird() {
    // Resume continues the interrupted trip, where StartMove would begin one; CheckStart is left
    // as it was.
    if (lk::PathFollower* follower = sm.get()) follower->Resume();
    SetAni(1);
    SetSensors(true);
}

void ProccessSheriff::ChangePath(lk::Ref<lk::WaypointPath> path, int ani, int speed, int index) {
    lk::PathFollower* follower = sm.get();
    if (!follower) return;
    // Only index 1 relocates the pursuer: it is paused, placed at TargetStart and set to waypoint
    // 0 of the new path. Any other index changes just speed and path before the start.
    if (index == 1) {
        follower->Pause();
        if (Map1* map = MapOne(); map && map->TargetStart)
            transform().SetPosition(map->TargetStart->position());
        follower->ChangeSpeed(static_cast<float>(speed));
        follower->SetPath(path);
        follower->ResetToStart();
        follower->moveToPath = false;
        follower->startPoint = 0;
    } else {
        follower->ChangeSpeed(static_cast<float>(speed));
        follower->SetPath(path);
    }
    follower->StartMove();
    SetAni(ani);
}

void ProccessSheriff::SetColliPlayer(bool status) {
    // Recorded even when the run is not allowed yet, because WaitForPlayer reads it later.
    IsPlayer = status;
    if (status && !CheckPause) RunOn();
}

void ProccessSheriff::PauseMove(int SetAniStay) {
    const lk::Transform* target = Target.get();
    // With nothing to face, the follower is not paused and the walk goes on.
    if (!target) return;
    TurnToFace(*target, [this, SetAniStay] {
        CheckLook = true;
        // Read when the turn ends, not when it began: a player who came back during those timeRo
        // seconds makes the pursuer turn back at once instead of standing. The sensor may be
        // holding back its own reaction at that moment, so this test catches the change.
        if (checkMove)
            SetResume();
        else
            SetAni(SetAniStay);
    });
}

void ProccessSheriff::SetResume() {
    SetAni(1);
    CheckLook = false;
    TurnTo(BotRotaion, timeRo, [this] {
        SetAni(1);
        CheckLook = false;
        if (lk::PathFollower* follower = sm.get()) follower->Resume();
        // The mirror of the test in PauseMove: if the player left during the turn back, the
        // pursuer stops again. The two methods can follow each other until checkMove agrees with
        // the turn just finished.
        if (!checkMove) PauseMove(0);
    });
}

void ProccessSheriff::SetAni(int status) {
    if (lk::Animator* animator = anim.get()) animator->SetInteger(ConstName::Status, status);
}

void ProccessSheriff::SetPath(lk::Ref<lk::WaypointPath> path) {
    SetPathContainer(path);
    if (lk::PathFollower* follower = sm.get()) follower->StartMove();
}

void ProccessSheriff::SetPathContainer(lk::Ref<lk::WaypointPath> path) {
    // Only swaps the path; SetPath is the variant that also starts the trip.
    if (lk::PathFollower* follower = sm.get()) follower->SetPath(path);
}

void ProccessSheriff::RotationSheriff() {
    lk::PathFollower* follower = sm.get();
    if (!follower) return;
    SetAni(0);
    // Sensor 0 works during the half turn, sensor 1 only once it is complete.
    SetSensor(0, true);
    // Our follower walks back by reversing its trip; a reversed trip starts where this one ends.
    follower->reverse = !follower->reverse;
    // The reversed trip is started and held at once, so that it is ready but does not move the
    // pursuer while it turns; the Resume in the completion releases it.
    follower->StartMove();
    follower->Pause();
    TurnTo(Turned(transform().eulerAngles(), 180.f), timeRo, [this] {
        SetSensor(1, true);
        if (lk::PathFollower* follower = sm.get()) {
            follower->moveToPath = true;
            follower->Resume();
        }
        // If the player is not near when the turn ends, the walk just resumed is paused again to
        // watch them. Target is set first because PauseMove does nothing without one.
        if (!checkMove) {
            if (ProccessPlayer* player = ScenePlayer()) Target = lk::Ref(&player->transform());
            PauseMove(0);
        }
    });
}

void ProccessSheriff::SetPoint() {
    const lk::PathFollower* follower = sm.get();
    // The event acts only at waypoint 0 of path 2, and not for a pursuer marked IsVelmo.
    if (IsVelmo || !follower || follower->currentPoint != 0 || !OnPath(2)) return;
    Map1* map = MapOne();
    if (map && map->ChimQuy) RotationBrid(lk::Ref(&map->ChimQuy->transform()));
}

void ProccessSheriff::RotationBrid(lk::Ref<lk::Transform> tar) {
    const lk::Transform* target = tar.get();
    if (!target) return;
    // TurnToFace stores the present heading and pauses the follower; LookAtBird later turns back
    // to that heading and lifts the pause.
    TurnToFace(*target, [this] {
        if (AudioManagers* audio = AudioManagers::Ins.get()) audio->SetSfx(audio->DuskoKeu, 0.6f);
        SetAni(4);
        StartSequence(LookAtBird());
    });
}

lk::Sequence ProccessSheriff::LookAtBird() {
    // The whole pause lasts a turn of timeRo, these 2 s and a second turn of timeRo; only then do
    // the new speed and the run apply.
    co_await lk::Wait(kLookAtBird);
    SetAni(1);
    TurnTo(BotRotaion, timeRo, [this] {
        SetAni(kRun);
        if (lk::PathFollower* follower = sm.get()) {
            follower->ChangeSpeed(kRunSpeed);
            follower->Resume();
        }
    });
}

void ProccessSheriff::finishPath(int ani) {
    if (!OnPath(1) && !OnPath(0)) return;
    SetSensors(false);
    // Any nonzero value leads to status 2, whatever the number, with no turn. Zero gives a half
    // turn and then standing: yaw 90 becomes 270, with pitch and roll set to 0.
    if (ani != 0) {
        SetAni(2);
        return;
    }
    const float yaw = transform().eulerAngles().y;
    TurnTo({0.f, yaw + 180.f, 0.f}, kEndTurn, [this] { SetAni(0); });
}

void ProccessSheriff::ChangePath() {
    lk::PathFollower* follower = sm.get();
    if (!pathManager || !follower) return;
    IsMove = true;
    // The first test compares the path object itself, OnPath compares names. A pursuer already on
    // path 3 starts path 3 again; on a path that fits neither branch, only IsMove changes.
    if (follower->path == pathManager || OnPath(3)) {
        follower->SetPath(lk::Ref(MapPath(3)));
        follower->moveToPath = false;
        follower->StartMove();
    } else if (OnPath(5) && !IsVelmo) {
        const lk::Transform* landing = TargetFly.get();
        // Checked before the status changes, so without a landing spot no jump animation begins.
        if (!landing) return;
        SetAni(4);
        lk::Tweens::Jump(transform(), landing->position(), 1.f, 1, 0.2f)
            .OnComplete([self = lk::Ref<ProccessSheriff>(this)] {
                if (ProccessSheriff* sheriff = self.get()) sheriff->SetAni(5);
            });
    }
}

void ProccessSheriff::finishMap() {
    if (!OnPath(4)) return;
    Setparent();
    GameController* game = GameController::ins.get();
    if (AudioManagers* audio = AudioManagers::Ins.get(); game && audio)
        game->SetMusic(audio->story7, 1, 0.2f);
    if (UiManager* ui = UiManager::ins.get()) ui->SetNotifiCation(7);
}

void ProccessSheriff::Setparent() {
    SetAni(1);
    // As a child of the elevator the pursuer is carried along with it. The heading is read after
    // the change of parent, and the follower is paused so that it does not move the pursuer along
    // the path during the ride.
    if (Map1* map = MapOne(); map && map->Elevator) transform().SetParent(map->Elevator.get());
    BotRotaion = transform().eulerAngles();
    if (lk::PathFollower* follower = sm.get()) follower->Pause();
    if (lk::GameObject* collider = CheckCollider.get()) collider->SetActive(false);
    TurnTo(Turned(BotRotaion, 180.f), timeRo, [this] { SetAni(0); });
}

void ProccessSheriff::RunOn() {
    IsMove = true;
    SetAni(kRun);
    if (lk::PathFollower* follower = sm.get()) follower->Resume();
}

lk::Sequence ProccessSheriff::WaitForPlayer() {
    co_await lk::Wait(kWaitForPlayer);
    // Covers a player who was already there when the stop began; one who arrives after this second
    // is handled by SetColliPlayer.
    if (IsPlayer && !CheckPause) RunOn();
}

lk::Sequence ProccessSheriff::EndStopTimeout() {
    co_await lk::Wait(kEndStopTimeout);
    ProccessPlayer* player = ScenePlayer();
    // Nothing cancels this countdown when the pursuer runs on. Only CheckFinishMap1, set before
    // the 10 s are over, keeps the player from being stopped and attacked.
    if (!player || player->CheckFinishMap1) co_return;
    player->ContinueMovePlayer(false, 0.f);
    if (UiManager* ui = UiManager::ins.get()) ui->StartSequence(ui->ChimQuyAttack());
}

// Names are compared, not objects, so a different path object with the same name also counts. The
// entries of Map1.paths need distinct names for the stages to be told apart. A missing follower,
// path or entry gives false.
bool ProccessSheriff::OnPath(int k) const {
    const lk::PathFollower* follower = sm.get();
    const lk::WaypointPath* current = follower ? follower->path.get() : nullptr;
    const lk::WaypointPath* wanted = MapPath(k);
    return current && wanted && current->gameObject().name() == wanted->gameObject().name();
}

void ProccessSheriff::SetSensors(bool on) {
    SetSensor(0, on);
    SetSensor(1, on);
}

void ProccessSheriff::SetSensor(int index, bool on) {
    if (ProccessInteracBot* sensor =
            lk::EntryAt(ProccessInteracBotl, index, "ProccessSheriff.ProccessInteracBotl"))
        sensor->gameObject().SetActive(on);
}

void ProccessSheriff::TurnToFace(const lk::Transform& target, std::function<void()> done) {
    // Must come before the tween, since this is the heading the pursuer later returns to. Each
    // call replaces the one stored before. The follower is paused so that walking does not compete
    // with the turn.
    BotRotaion = transform().eulerAngles();
    if (lk::PathFollower* follower = sm.get()) follower->Pause();
    const float yaw = creatures::FaceYaw(transform().position(), target.position());
    TurnTo({0.f, yaw, 0.f}, timeRo, std::move(done));
}

void ProccessSheriff::TurnTo(glm::vec3 euler, float duration, std::function<void()> done) {
    lk::Tweens::Rotate(transform(), euler, duration)
        .OnComplete([self = lk::Ref<ProccessSheriff>(this), done = std::move(done)] {
            // The callbacks capture a plain `this`, so they may run only while the pursuer still
            // exists; this test ensures it for every turn.
            if (self) done();
        });
}
