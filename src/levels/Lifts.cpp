/*
 * Drives the moving platforms in two ways: one-off motions are tweens with fixed times, while
 * repeatable trips are handed to a path follower. Trigger callbacks keep a flag that says whether
 * the player is aboard, and the rides that need a passenger test it before they take hold of him.
 * For path trips a start method sets the follower going, and a finish method, called when the path
 * ends, does the follow-up work. The managers are looked up again at each use and tested for null,
 * also after waits and in delayed callbacks.
 */
#include "levels/Lifts.h"

#include "audiovisual/AudioManagers.h"
#include "core/ConstName.h"
#include "core/GameController.h"
#include "core/MapController.h"
#include "core/Pref.h"
#include "creatures/ChimConTroller.h"
#include "interface/UiManager.h"
#include "levels/Btn_OpenDoor.h"
#include "levels/DoorControls.h"
#include "levels/maps/Map1.h"
#include "monetisation/AnalyticsSet.h"
#include "platform/physics/Collider.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Reflection.h"
#include "platform/tween/Tweens.h"
#include "player/ProccessPlayer.h"

LK_REGISTER_COMPONENT(ThangMay) {
    type.Field("Btn_OpenDoor", &ThangMay::Btn_OpenDoor);
    type.Field("checkOpen", &ThangMay::checkOpen);
    type.Field("CheckPlayer", &ThangMay::CheckPlayer);
    type.Method("SetElevatorAni", &ThangMay::SetElevatorAni);
}

LK_REGISTER_COMPONENT(ControllerElevator) {
    using C = ControllerElevator;
    type.Field("Elevator", &C::Elevator);
    type.Field("Reverse", &C::Reverse);
    type.Field("sm", &C::sm);
    type.Field("materials", &C::materials);
    type.Field("MeshRenderer", &C::MeshRenderer);
    type.Field("isMove", &C::isMove);
    type.Field("CheckPlayer", &C::CheckPlayer);
    type.Field("id", &C::id);
    type.Method("MoveElevator", &C::MoveElevator);
    type.Method("StartMove", &C::StartMove);
    type.Method("SetFinishPath", &C::SetFinishPath);
    type.Method("TurnLight", &C::TurnLight);
}

LK_REGISTER_COMPONENT(MoveElevator) {
    type.Field("thang1", &MoveElevator::thang1);
    type.Field("thang2", &MoveElevator::thang2);
    type.Field("target1", &MoveElevator::target1);
    type.Field("target2", &MoveElevator::target2);
    type.Field("target3", &MoveElevator::target3);
    type.Field("target4", &MoveElevator::target4);
    type.Field("time1", &MoveElevator::time1);
    type.Field("time2", &MoveElevator::time2);
    type.Method("Move", &MoveElevator::Move);
}

LK_REGISTER_COMPONENT(CallCap) {
    type.Field("sm", &CallCap::sm);
    type.Field("Reverse", &CallCap::Reverse);
    type.Field("CanGat", &CallCap::CanGat);
    type.Method("MovePath", &CallCap::MovePath);
    type.Method("FinishPath", &CallCap::FinishPath);
}

LK_REGISTER_COMPONENT(TruotCam) {
    type.Field("sm", &TruotCam::sm);
    type.Method("FinishPath", &TruotCam::FinishPath);
}

namespace {
bool IsPlayer(const lk::Collider& other) {
    return other.gameObject().CompareTag(ConstName::Player_Tag);
}
// A null result covers both a missing controller and a missing player, so callers need a single
// test.
ProccessPlayer* Player() {
    GameController* game = GameController::ins.get();
    return game ? game->ProccessPlayer.get() : nullptr;
}
// The clip is passed as a pointer to a member, so it is read from the audio manager after that is
// known to exist. Callers can name a clip without a null check of their own.
void PlaySfx(lk::ClipRef AudioManagers::*clip) {
    if (AudioManagers* audio = AudioManagers::Ins.get()) audio->SetSfx(audio->*clip, 1);
}
constexpr int kFarEndObject = 5;  // the hub's object shown while the car is at its far end
}  // namespace

// ---- map 1's finishing lift --------------------------------------------------------------------

void ThangMay::OnTriggerEnter(lk::Collider& other) {
    if (IsPlayer(other)) CheckPlayer = true;
}

void ThangMay::OnTriggerExit(lk::Collider& other) {
    if (IsPlayer(other)) CheckPlayer = false;
}

// Runs as a timeline: the player is attached at 0 s, the car starts at 2 s, QuyLook appears at 3
// s, and progress is stored at 4 s. CheckPlayer is tested once, at the start, so leaving the
// trigger later does not stop the ride.
lk::Sequence ThangMay::SetElevator() {
    if (!CheckPlayer) co_return;
    ::Map1* map = MapController::Ins ? MapController::Ins->Map1.get() : nullptr;
    // The player is carried away looking at the map's finish target (FinishMap).
    if (ProccessPlayer* player = Player()) player->FinishMap(&transform());
    if (lk::GameObject* dusko = map ? map->DuskoFly.get() : nullptr) dusko->SetActive(true);
    checkOpen = true;
    if (::Btn_OpenDoor* button = Btn_OpenDoor.get()) button->SetUnLock();
    co_await lk::Wait(2.f);
    SetElevatorAni();
    co_await lk::Wait(1.f);
    // The map is fetched again because three seconds have passed since the first lookup, and a raw
    // pointer kept across waits could outlive its object.
    map = MapController::Ins ? MapController::Ins->Map1.get() : nullptr;
    if (lk::GameObject* look = map ? map->QuyLook.get() : nullptr) look->SetActive(true);
    co_await lk::Wait(1.f);
    // Both values are written before the UI is called, so whatever that call starts already finds
    // the new progress.
    Pref::SetPointLoadChapter(3);
    Pref::SetCheckSave(0);
    if (UiManager* ui = UiManager::ins.get()) ui->SetConverMap(0, 1, 1);
    AnalyticsSet::SetLogEvent("WINGAME_1");
}

void ThangMay::SetElevatorAni() {
    // The target is in the parent's space, so the end point moves with the map. Nothing waits for
    // this tween: SetElevator reaches its last step two seconds after starting it, with five of
    // the seven seconds still to run.
    lk::Tweens::LocalMove(transform(), glm::vec3(3.13f, -0.425f, -2.028f), 7.f);
    PlaySfx(&AudioManagers::ThangMay);
}

// ---- map 2's lift ------------------------------------------------------------------------------

void ControllerElevator::OnTriggerEnter(lk::Collider& other) {
    if (IsPlayer(other)) CheckPlayer = true;
}

void ControllerElevator::OnTriggerExit(lk::Collider& other) {
    if (IsPlayer(other)) CheckPlayer = false;
}

// The player is attached to the car before the tween starts, so he is carried from its first
// frame. Unlike StartMove, this ride uses neither the path follower nor isMove.
void ControllerElevator::MoveElevator() {
    ProccessPlayer* player = Player();
    if (player) player->SetStartGame2(Elevator, false);
    GameController* game = GameController::ins.get();
    if (AudioManagers* audio = AudioManagers::Ins.get()) {
        if (game) game->SetMusic(audio->story9, 1, 2);
        audio->SetSfx(audio->ThangMay, 1);
    }
    if (UiManager* ui = UiManager::ins.get()) ui->SetNotifiCation(9);
    lk::Transform* car = Elevator.get();
    if (!car) return;
    // The callback captures nothing and looks up the player and the hub when it runs, five seconds
    // later, so it holds no pointer that could have gone stale.
    lk::Tweens::LocalMove(*car, glm::vec3(0.f, -0.831f, 0.f), 5.f).OnComplete([] {
        // The view turns to the hub and the player is let go; the hub bird walks off, and
        // its end-of-path turn gives the player its walking back.
        if (ProccessPlayer* rider = Player()) rider->SetLookVelmo();
        if (::Map2* hub = MapController::Hub())
            if (ChimConTroller* bird = hub->ChimConTroller.get()) bird->SetMoveMap2();
    });
}

// Button 1 needs the player aboard and attaches him; other buttons move the car without taking
// hold of him. A press during a trip returns before id changes: if 2 is pressed while a trip of
// button 1 runs, SetFinishPath still sees 1 and releases the rider.
void ControllerElevator::StartMove(int button) {
    if (isMove) return;
    if (button == 1) {
        // The refusal comes before any state is changed, so the lift stays ready for the next
        // press.
        if (!CheckPlayer) return;
        if (ProccessPlayer* player = Player()) player->SetStartGame2(&transform(), false);
    }
    id = button;
    PlaySfx(&AudioManagers::ThangMay);
    if (lk::PathFollower* path = sm.get()) path->StartMove();
    TurnLight(true);
    isMove = true;
}

// The direction for the next trip is written to the follower here, because StartMove does not set
// it. With Reverse false, one arrival makes it true and the next trip runs backwards; the arrival
// after that turns it back.
void ControllerElevator::SetFinishPath() {
    Reverse = !Reverse;
    if (lk::PathFollower* path = sm.get()) path->reverse = Reverse;
    // Only a trip of button 1 attached the player, so only that trip has him to let go.
    if (id == 1)
        if (ProccessPlayer* player = Player()) player->SetStartGame2(nullptr, true);
    TurnLight(false);
    isMove = false;
}

void ControllerElevator::TurnLight(bool IsMove) {
    if (materials.size() < 3) return;
    // A renderer's materials are replaced as a whole list, so the frame has to be repeated in slot
    // 0 although just the lamp in slot 1 changes.
    const std::vector<lk::MaterialRef> list{materials[0], IsMove ? materials[2] : materials[1]};
    for (const lk::Ref<lk::MeshRenderer>& lamp : MeshRenderer)
        if (lk::MeshRenderer* renderer = lamp.get()) renderer->materials = list;
}

// ---- the drop-down ladder ----------------------------------------------------------------------

void MoveElevator::Move() {
    PlaySfx(&AudioManagers::ThangDiXuong);
    constexpr float kTilt = 0.25f;
    lk::Tweens::LocalRotate(transform(), glm::vec3(0.f, 0.f, 28.7f), kTilt)
        .SetEase(lk::Ease::Linear);
    lk::Transform* first = thang1.get();
    lk::Transform* second = thang2.get();
    lk::Transform* targets[] = {target1.get(), target2.get(), target3.get(), target4.get()};
    if (!first || !second || !targets[0] || !targets[1] || !targets[2] || !targets[3]) return;
    // After the tilt, one after another: the first section's two moves, then the second's.
    const float delays[] = {kTilt, kTilt + time1, kTilt + time1 + time2,
                            kTilt + time1 + time2 + time1};
    lk::Transform* sections[] = {first, first, second, second};
    const float durations[] = {time1, time2, time1, time2};
    // All four tweens are created now, and each target position is read now. A target that moves
    // later does not shift the end point.
    for (int i = 0; i < 4; ++i)
        lk::Tweens::Move(*sections[i], targets[i]->position(), durations[i])
            .SetEase(lk::Ease::Linear)
            .SetDelay(delays[i]);
}

// ---- the cable car and its riding camera -------------------------------------------------------

void CallCap::MovePath() {
    if (ControllerDoor* lever = CanGat.get()) lever->SetAni(1);
    lk::PathFollower* path = sm.get();
    if (path) {
        path->reverse = Reverse;
        path->StartMove();
    }
    // Taken before the flip, since afterwards Reverse no longer tells the direction of this trip.
    const bool outward = !Reverse;
    Reverse = !Reverse;
    if (::Map2* hub = MapController::Hub()) hub->SetObject(kFarEndObject, outward);
}

void CallCap::FinishPath() {
    if (ControllerDoor* lever = CanGat.get()) lever->SetAni(0);
    if (Reverse) return;  // the outward trip ended: the car waits at its far end
    if (::Map2* hub = MapController::Hub()) hub->SetContinueMove();
}

void TruotCam::OnEnable() {
    // The camera is put back at its start on each enable, as an earlier ride would have left it at
    // the end of the path. It holds there for 1.5 s before moving.
    transform().SetLocalPosition(glm::vec3(3.6069f, 4.0513f, 4.5647f));
    Invoke(1.5f, [this] {
        if (lk::PathFollower* path = sm.get()) path->StartMove();
    });
}

// The game is told at once, while the UI call and the switch-off follow a second later. Enabling
// the object again runs the whole ride anew through OnEnable.
void TruotCam::FinishPath() {
    if (GameController* game = GameController::ins.get()) game->SetFinishPathTruotCam();
    Invoke(1.f, [this] {
        if (UiManager* ui = UiManager::ins.get()) ui->SetOff(true);
        gameObject().SetActive(false);
    });
}
