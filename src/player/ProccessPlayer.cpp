/*
 * Turns the player's contact with tagged trigger volumes into story events: OnTriggerEnter finds a
 * handler by the volume's tag, and several handlers then read a number from the volume's name.
 * Handlers and public calls take control away and give it back through timed sequences. Three
 * separate switches are involved: canMove for the joystick, CheckMovePlayer for the whole movement
 * update, and moveCamPath, where true holds the look. A release has to set the same switch as the
 * freeze it ends.
 */
#include "player/ProccessPlayer.h"

#include <cmath>
#include <glm/geometric.hpp>

#include "audiovisual/AudioManagers.h"
#include "core/ConstName.h"
#include "core/DataController.h"
#include "core/GameController.h"
#include "core/MapController.h"
#include "core/Pref.h"
#include "interface/UiManager.h"
#include "levels/maps/Map1.h"
#include "monetisation/AnalyticsSet.h"
#include "platform/core/Log.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Layers.h"
#include "platform/scene/Reflection.h"
#include "platform/tween/Tweens.h"
#include "player/EventUi.h"
#include "player/FlyCam.h"
#include "player/PlayerMovement.h"
#include "player/SetCamControl.h"

namespace {
// Radians to degrees, 180/π, for the results of std::atan2.
constexpr float kDegrees = 57.29578f;
constexpr float kStartDelay = 1.f;       // volumes are ignored this long after the first frame
constexpr float kTurnTime = 1.f;         // seconds of every camera turn
constexpr float kPlayPoint2Hold = 8.5f;  // story point 2 keeps the player still this long
constexpr float kEggShotHold = 2.f;      // story point 1 keeps the player still this long
constexpr float kDemonDelay = 15.f;      // story point 3: the demon attacks unless the lift won
constexpr float kPlatformRide = 4.5f;    // ProccessSavePoint3
constexpr float kDeadlyZoneDelay = 0.4f;
constexpr float kObstacleForce = 400.f;
constexpr float kPushSpeed = 10.f;  // story point 7's sideways push, m/s
constexpr float kSlopeObstacleInterval = 0.7f;

int Digit(char c) {
    return c >= '0' && c <= '9' ? c - '0' : -1;
}
// One bad character spoils the pair and gives -1, so callers need only test for a negative number.
// '0' and '7' give 7.
int TwoDigits(char tens, char units) {
    const int t = Digit(tens), u = Digit(units);
    return t < 0 || u < 0 ? -1 : t * 10 + u;
}
// The heading from `from` towards `to`, in degrees.
float HeadingTowards(const glm::vec3& from, const glm::vec3& to) {
    // atan2 of the reversed difference lies between -180 and 180, so adding 180 gives a heading
    // from 0 to 360. From the origin to (5, 0, 0): atan2(-5, 0) is -90, which becomes 90.
    return std::atan2(from.x - to.x, from.z - to.z) * kDegrees + 180.f;
}
}  // namespace

// The number must be padded to two digits: a name ending in "07" gives 7, while "Save7" gives -1
// because 'e' is not a digit.
int TwoDigitsAtEnd(const std::string& name) {
    const size_t n = name.size();
    return n < 2 ? -1 : TwoDigits(name[n - 2], name[n - 1]);
}

// Only names starting with 'X' can give a code above 9: "X10" gives 10, but "P10" is read by its
// last digit and gives 0. An empty name or a non-digit gives -1.
int StoryPointCode(const std::string& name) {
    if (name.empty()) return -1;
    if (name.front() == 'X') return TwoDigitsAtEnd(name);
    return Digit(name.back());
}

// Only the first capital P counts, and both characters after it must be digits: "BoxP03" gives 3,
// "BoxP3" gives -1 because the name ends too soon.
int TwoDigitsAfterFirstP(const std::string& name) {
    const size_t p = name.find('P');
    return p == std::string::npos || p + 2 >= name.size() ? -1
                                                          : TwoDigits(name[p + 1], name[p + 2]);
}

// ---- frame and triggers -------------------------------------------------------------------------

void ProccessPlayer::Start() {
    // Keyed by volume tag. A tag missing from this table makes OnTriggerEnter do nothing, which
    // SetGameWin and SetCamera use to retire a volume by retagging it.
    actions = {
        {ConstName::SetCamera, &ProccessPlayer::SetCamera},
        {ConstName::BoxDrone, &ProccessPlayer::BoxDrone},
        {ConstName::PointSave, &ProccessPlayer::PointSave},
        {ConstName::GameOver, &ProccessPlayer::SetGameOver},
        {ConstName::GameWin, &ProccessPlayer::SetGameWin},
        {ConstName::SetPlayer, &ProccessPlayer::SetPlayer},
        {ConstName::Obstacle, &ProccessPlayer::SetFlyCamera},
        {ConstName::Jump, &ProccessPlayer::SetJumpFly},
    };
    // Reset here because CheckDelay is a registered field and may arrive with another value.
    // Volumes the player already stands in at the start are thereby ignored.
    CheckDelay = false;
    Invoke(kStartDelay, [this] { CheckDelay = true; });
}

void ProccessPlayer::Update() {
    // Once SetLookAt has raised the flag, the camera is aimed again every frame, so it follows a
    // moving target.
    if (!IsCheckLookat) return;
    lk::GameObject* camera = Camera.get();
    const lk::Transform* aim = target.get();
    if (camera && aim) camera->transform().LookAt(aim->position());
}

void ProccessPlayer::OnTriggerEnter(lk::Collider& other) {
    if (!CheckDelay) return;
    lk::GameObject& volume = other.gameObject();
    // The table holds member function pointers, hence the call through this. Handlers get the
    // volume itself, since they may read its name, retag it or deactivate it.
    if (auto it = actions.find(volume.tag()); it != actions.end()) (this->*it->second)(volume);
}

// ---- handing control over -----------------------------------------------------------------------

void ProccessPlayer::ContinueMovePlayer(bool status, float time) {
    StartSequence(ContinueMove(status, time));
}

void ProccessPlayer::StartContinueMove(bool status, float time) {
    ContinueMovePlayer(status, time);
}

// Starts two independent sequences, so the times both count from now and are not added. (false, 0,
// true, 2) takes control at once and gives it back after 2 s.
void ProccessPlayer::SetContinue(bool status1, float time1, bool status2, float time2) {
    ContinueMovePlayer(status1, time1);
    ContinueMovePlayer(status2, time2);
}

void ProccessPlayer::SetMovePlayer(bool status) {
    if (PlayerMovement* body = pm.get()) {
        body->canMove = status;
        // Runs for both values of status: the joystick is reset and the idle animation set also
        // when control returns, so no old stick deflection carries over.
        body->setMove();
    }
}

// The polarity is the reverse of ContinueMovePlayer: true shows the wire screen and takes walking
// and looking away, false gives them back.
void ProccessPlayer::SetNoiDayMap1(bool status, float time) {
    StartSequence(NoiDayMap1(status, time));
}

// Touches only the look, and passes status on without inverting it: true holds the camera, false
// frees it. Walking stays as it was.
void ProccessPlayer::SetCam(bool status, float time) {
    StartSequence(CamAfter(status, time));
}

// A wait of 0 hands over at once, so that "freeze now" holds before anything else runs.
lk::Sequence ProccessPlayer::ContinueMove(bool status, float time) {
    if (time > 0.f) co_await lk::Wait(time);
    if (UiManager* ui = UiManager::ins.get()) ui->SetOff(status);
    SetMovePlayer(status);
    // Inverted because moveCamPath is true while the look is held, whereas status is true when the
    // player has control.
    if (SetCamControl* look = sc.get()) look->moveCamPath = !status;
}

lk::Sequence ProccessPlayer::NoiDayMap1(bool status, float time) {
    if (time > 0.f) co_await lk::Wait(time);
    if (UiManager* ui = UiManager::ins.get()) ui->SetDayDienMap1(status);
    SetMovePlayer(!status);
    if (SetCamControl* look = sc.get()) look->moveCamPath = status;
}

lk::Sequence ProccessPlayer::CamAfter(bool status, float time) {
    if (time > 0.f) co_await lk::Wait(time);
    if (SetCamControl* look = sc.get()) look->moveCamPath = status;
}

// ---- camera turns -------------------------------------------------------------------------------

void ProccessPlayer::StartRotationCamera(lk::Ref<lk::Transform> target, float Time, bool callBack) {
    StartSequence(RotationCamera(target, Time, callBack));
}

void ProccessPlayer::StartRotationCameraXY(lk::Ref<lk::Transform> target, float Time,
                                           bool callBack) {
    StartSequence(RotationCameraXY(target, Time, callBack));
}

// Stores the map 1 finish target in the field that Update reads. Without a map 1 nothing changes,
// so the flag is never raised without a new target.
void ProccessPlayer::SetLookAt() {
    const MapController* maps = MapController::Ins.get();
    if (!maps || !maps->Map1) return;
    target = maps->Map1->targetFinishMap1;
    IsCheckLookat = true;
}

void ProccessPlayer::SetLookVelmo() {
    const MapController* maps = MapController::Ins.get();
    const ::Map2* hub = maps ? maps->Map2.get() : nullptr;
    // Index 1 is the second target, hence the check for more than one entry. The turn gives back
    // only the look when it ends.
    if (hub && hub->targets.size() > 1) StartSequence(RotationCamera(hub->targets[1], 0.f, true));
    // Runs whether or not the hub was found, so the player is taken off its parent and
    // CheckMovePlayer is true again in either case.
    SetStartGame2(nullptr, true);
}

void ProccessPlayer::TurnCamera(const glm::vec3& euler, std::function<void()> done) {
    lk::GameObject* camera = Camera.get();
    if (!camera) {
        // What follows the turn (a death, the look given back) must go on without it.
        lk::Log::Warning("ProccessPlayer: no camera to turn");
        if (done) done();
        return;
    }
    // The turn takes 1 s and done may be empty, so it is tested before the call; calling an empty
    // std::function throws.
    lk::Tweens::Rotate(camera->transform(), euler, kTurnTime).OnComplete([done] {
        if (done) done();
    });
}

// Turns towards the target by yaw only, with pitch level. Control is taken before the wait, so the
// player is already still during Time. With callBack the look is freed at the end, but canMove
// stays false until some other call restores it. The parameter target hides the field of the same
// name, so Update's aim is not affected.
lk::Sequence ProccessPlayer::RotationCamera(lk::Ref<lk::Transform> target, float Time,
                                            bool callBack) {
    ContinueMovePlayer(false, 0.f);
    if (Time > 0.f) co_await lk::Wait(Time);
    // Resolved after the wait, because the object may have been destroyed in the meantime.
    const lk::Transform* aim = target.get();
    if (!aim) co_return;
    const float yaw = HeadingTowards(transform().position(), aim->position());
    // Gives the look script the same pitch and yaw the tween ends on, so both agree on the final
    // direction.
    if (SetCamControl* look = sc.get()) look->tempCamTarget = {0.f, yaw};
    // Captures a Ref instead of a bare this: the tween may finish after the component is gone, and
    // get() is then tested before use.
    TurnCamera({0.f, yaw, 0.f}, [self = lk::Ref<ProccessPlayer>(this), callBack] {
        if (ProccessPlayer* player = self.get(); player && callBack)
            if (SetCamControl* look = player->sc.get()) look->moveCamPath = false;
    });
}

// Like RotationCamera but with a pitch as well, and with callBack the end of the turn returns full
// control through ContinueMovePlayer: HUD, walking and look.
lk::Sequence ProccessPlayer::RotationCameraXY(lk::Ref<lk::Transform> target, float Time,
                                              bool callBack) {
    ContinueMovePlayer(false, 0.f);
    if (Time > 0.f) co_await lk::Wait(Time);
    const lk::Transform* aim = target.get();
    if (!aim) co_return;
    // Angles of the direction only, so its length does not matter (and a zero one gives 0).
    const glm::vec3 d = aim->position() - transform().position();
    const float yaw = std::atan2(d.x, d.z) * kDegrees;
    const float pitch = std::atan2(d.y, d.z) * kDegrees + 45.f;
    if (SetCamControl* look = sc.get()) look->tempCamTarget = {pitch, yaw};
    TurnCamera({pitch, yaw, 0.f}, [self = lk::Ref<ProccessPlayer>(this), callBack] {
        if (ProccessPlayer* player = self.get(); player && callBack)
            player->ContinueMovePlayer(true, 0.f);
    });
}

// ---- platforms and the end of map 1 -------------------------------------------------------------

void ProccessPlayer::SetParentPlayer(lk::Ref<lk::Transform> parent, float time) {
    StartSequence(ParentPlayer(parent, time));
}

lk::Sequence ProccessPlayer::ParentPlayer(lk::Ref<lk::Transform> parent, float time) {
    if (time > 0.f) co_await lk::Wait(time);
    transform().SetParent(parent.get());
}

// A platform ride: attached and frozen now, detached and released after 4.5 s. While
// CheckMovePlayer is false the movement update applies no motion or gravity, so only the parent
// moves the player. Both halves use the same constant to end together.
void ProccessPlayer::ProccessSavePoint3(lk::Ref<lk::Transform> parent) {
    SetParentPlayer(parent, 0.f);
    SetParentPlayer(nullptr, kPlatformRide);
    if (PlayerMovement* body = pm.get()) {
        body->SetPausePlayer(false, 0.f);
        body->SetPausePlayer(true, kPlatformRide);
    }
}

void ProccessPlayer::SetMoveElevator(lk::Ref<lk::Transform> parent, float time, bool Move) {
    // The layer changes immediately, while the pause state and the new parent follow after time
    // seconds.
    gameObject().SetLayer(lk::Layers::NameToLayer(Move ? ConstName::Player : ConstName::NullBox));
    if (PlayerMovement* body = pm.get()) body->SetPausePlayer(Move, time);
    SetParentPlayer(parent, time);
}

// Writes CheckMovePlayer directly instead of going through SetPausePlayer, so no sequence or idle
// animation is involved and the switch holds as soon as the call returns.
void ProccessPlayer::SetStartGame2(lk::Ref<lk::Transform> parent, bool IsMove) {
    SetParentPlayer(parent, 0.f);
    if (PlayerMovement* body = pm.get()) body->CheckMovePlayer = IsMove;
}

// Ends map 1 with the player attached to parent and turned to the finish target. The turn is
// started with callBack false, so the look stays held afterwards.
void ProccessPlayer::FinishMap(lk::Ref<lk::Transform> parent) {
    SetParentPlayer(parent, 0.f);
    ContinueMovePlayer(false, 0.f);
    if (const MapController* maps = MapController::Ins.get(); maps && maps->Map1)
        StartSequence(RotationCamera(maps->Map1->targetFinishMap1, 0.f, false));
    if (PlayerMovement* body = pm.get()) {
        // canMove alone would still let gravity move the body; this switch stops the whole
        // movement update, and the capsule is disabled as well.
        body->CheckMovePlayer = false;
        if (lk::CharacterController* capsule = body->controller.get()) capsule->SetEnabled(false);
    }
}

// ---- deaths -------------------------------------------------------------------------------------

void ProccessPlayer::SetChimQuyAttackPlayer() {
    // Started on the UiManager, so the sequence belongs to that component and not to the player.
    if (UiManager* ui = UiManager::ins.get()) ui->StartSequence(ui->ChimQuyAttack());
    ContinueMovePlayer(false, 0.f);
}

// Turns the camera to face behind the player: a heading of 30 degrees becomes 210. The action ac
// runs after the 1 s turn, or at once if there is no camera.
void ProccessPlayer::ChimQuyAttack(std::function<void()> ac) {
    TurnCamera(transform().eulerAngles() + glm::vec3(0.f, 180.f, 0.f), std::move(ac));
}

lk::Sequence ProccessPlayer::DemonTimer() {
    CheckFinishMap1 = true;
    co_await lk::Wait(kDemonDelay);
    // IsWin is read only after the 15 s, so a win at any moment of the wait cancels the attack.
    if (!IsWin) SetChimQuyAttackPlayer();
}

void ProccessPlayer::SetPlayPoint2() {
    if (const MapController* maps = MapController::Ins.get(); maps && maps->Map1)
        StartSequence(maps->Map1->SetChimJump());
    SetContinue(false, 0.f, true, kPlayPoint2Hold);
    // The demon is brought in only with at least three eggs collected; the 8.5 s hold above
    // applies regardless of the count.
    const DataController* data = DataController::ins.get();
    if (GameController* game = GameController::ins.get(); game && data && data->eggs > 2)
        game->SetChimQuy();
}

// ---- trigger handlers ---------------------------------------------------------------------------

void ProccessPlayer::PointSave(lk::GameObject& volume) {
    // A name without two closing digits is ignored and its volume stays active. Otherwise "L02"
    // saves resume point 2, sets chapter 2, reports "1_3" and switches the volume off.
    const int n = TwoDigitsAtEnd(volume.name());
    if (n < 0) return;
    // The maze and conveyor entries are passed through: never the resume point.
    if (n != 10 && n != 11) {
        Pref::SetPointSave(n);
        Pref::SetCheckSave(1);
    }
    // front() is valid here, since n >= 0 implies at least two characters. The chapter is also set
    // for 10 and 11, which skip the resume point.
    if (volume.name().front() == 'L') Pref::SetPointLoadChapter(n);
    if (n == 1) AnalyticsSet::SetPlayGame("1_1");
    if (n == 2) AnalyticsSet::SetPlayGame("1_3");
    volume.SetActive(false);
}

// A case that breaks reaches the last line and deactivates its volume, so it fires once. A case
// that returns skips that line: 7 and 8 stay active and work on every entry, and an unknown code
// leaves its volume alone.
void ProccessPlayer::SetPlayer(lk::GameObject& volume) {
    GameController* game = GameController::ins.get();
    UiManager* ui = UiManager::ins.get();
    AudioManagers* audio = AudioManagers::Ins.get();
    const MapController* maps = MapController::Ins.get();
    switch (StoryPointCode(volume.name())) {
        case 0:
            if (maps && maps->Map1)
                if (ChimCon* bird = maps->Map1->chimCon.get()) bird->SetAgent(true);
            break;
        case 1:
            if (game) game->SetShowEgg();
            SetContinue(false, 0.f, true, kEggShotHold);
            break;
        case 2:
            SetPlayPoint2();
            break;
        case 3:
            StartSequence(DemonTimer());
            break;
        case 4:
            if (game && audio) game->SetMusic(audio->story2, 1.f, 0.f);
            if (ui) ui->SetPlayerPoint4();
            break;
        case 5:
            if (game && audio) game->SetMusic(audio->story5, 1.f, 0.f);
            if (ui) ui->SetNotifiCation(5);
            break;
        case 6:
            AnalyticsSet::SetPlayGame("1_2");
            break;
        case 7:
            // Sets a lasting sideways speed, which the movement update applies each frame until
            // code 8 sets it back to 0.
            if (PlayerMovement* body = pm.get()) body->SetCoillisionPlayer(0.f, kPushSpeed);
            return;
        case 8:
            if (PlayerMovement* body = pm.get()) body->SetCoillisionPlayer(0.f, 0.f);
            return;
        case 9:
            if (maps && maps->Mini1) maps->Mini1->timeIntan = kSlopeObstacleInterval;
            break;
        case 10:
            // Deactivated before the camera sequence begins, as this case returns early and does
            // not reach the shared line below.
            volume.SetActive(false);
            if (game) game->StartCamMini1();
            return;
        default:
            return;
    }
    volume.SetActive(false);
}

// Only volumes whose name ends in '0' kill, and only while CheckMovePlayer is true, so a player
// frozen for a ride or for the end of a map cannot die here.
void ProccessPlayer::SetGameOver(lk::GameObject& volume) {
    const PlayerMovement* body = pm.get();
    if (volume.name().empty() || volume.name().back() != '0' || !body || !body->CheckMovePlayer)
        return;
    if (UiManager* ui = UiManager::ins.get()) ui->StartOver(kDeadlyZoneDelay);
    AnalyticsSet::SetLogEvent("LOSEDGAME_2_0");
}

void ProccessPlayer::SetFlyCamera(lk::GameObject& volume) {
    const glm::vec3 away = transform().position() - volume.transform().position();
    const float length = glm::length(away);
    // Dividing by a zero length would give NaN, so coinciding positions give no direction and no
    // force. With away = (3, 0, 4) the length is 5, d is (0.6, 0, 0.8) and the force passed on is
    // (-240, 0, -320).
    const glm::vec3 d = length > 0.f ? away / length : glm::vec3(0.f);
    if (FlyCam* body = cam.get()) body->SetFlyCam(-kObstacleForce * d);
    if (SetCamControl* look = sc.get()) look->moveCamPath = true;
    // Stops only the joystick input; gravity and velocity go on acting on the walking body.
    if (PlayerMovement* walk = pm.get()) walk->canMove = false;
    if (UiManager* ui = UiManager::ins.get()) ui->SetEffectBlood();
}

// The jump works in mid-air too, and the volume stays active for repeated use. With gravity -30
// and jumpHeight 2 the take-off speed is the root of 480, about 21.9 m/s, which reaches 8 m.
void ProccessPlayer::SetJumpFly(lk::GameObject&) {
    if (PlayerMovement* body = pm.get()) body->StartJumpX2();
}

void ProccessPlayer::SetGameWin(lk::GameObject& volume) {
    // Retagged instead of deactivated: the object stays in the scene, but its tag no longer finds
    // a handler, so the pop-up is requested once.
    volume.SetTag(ConstName::None);
    if (UiManager* ui = UiManager::ins.get()) ui->SetRatePopUpStart();
}

// A name without a valid number leaves the previous AddressPlayer in place.
void ProccessPlayer::BoxDrone(lk::GameObject& volume) {
    const int n = TwoDigitsAfterFirstP(volume.name());
    if (EventUi* events = EventUi::instance.get(); events && n >= 0) events->AddressPlayer = n;
}

void ProccessPlayer::SetCamera(lk::GameObject& volume) {
    const GameController* game = GameController::ins.get();
    // Returns before the retagging, so a volume entered while CheckDrone is false can still act on
    // a later entry.
    if (!game || !game->CheckDrone) return;
    if (!game->CheckPlayer)
        if (EventUi* events = EventUi::instance.get()) events->SetPlayer();
    volume.SetTag(ConstName::None);
    ContinueMovePlayer(false, 0.f);
}

// The trigger handlers are not registered because they are reached through actions. The strings
// are the names reflection knows these members by, so renaming a C++ member must leave its string
// alone.
LK_REGISTER_COMPONENT(ProccessPlayer) {
    type.Field("Camera", &ProccessPlayer::Camera);
    type.Field("pm", &ProccessPlayer::pm);
    type.Field("sc", &ProccessPlayer::sc);
    type.Field("CheckDelay", &ProccessPlayer::CheckDelay);
    type.Field("target", &ProccessPlayer::target);
    type.Field("IsCheckLookat", &ProccessPlayer::IsCheckLookat);
    type.Field("light", &ProccessPlayer::light);
    type.Field("IsWin", &ProccessPlayer::IsWin);
    type.Field("CheckFinishMap1", &ProccessPlayer::CheckFinishMap1);
    type.Field("cam", &ProccessPlayer::cam);
    type.Method("ContinueMovePlayer", &ProccessPlayer::ContinueMovePlayer);
    type.Method("StartContinueMove", &ProccessPlayer::StartContinueMove);
    type.Method("SetContinue", &ProccessPlayer::SetContinue);
    type.Method("SetMovePlayer", &ProccessPlayer::SetMovePlayer);
    type.Method("SetNoiDayMap1", &ProccessPlayer::SetNoiDayMap1);
    type.Method("SetCam", &ProccessPlayer::SetCam);
    type.Method("StartRotationCamera", &ProccessPlayer::StartRotationCamera);
    type.Method("StartRotationCameraXY", &ProccessPlayer::StartRotationCameraXY);
    type.Method("SetLookAt", &ProccessPlayer::SetLookAt);
    type.Method("SetLookVelmo", &ProccessPlayer::SetLookVelmo);
    type.Method("SetParentPlayer", &ProccessPlayer::SetParentPlayer);
    type.Method("ProccessSavePoint3", &ProccessPlayer::ProccessSavePoint3);
    type.Method("SetMoveElevator", &ProccessPlayer::SetMoveElevator);
    type.Method("SetStartGame2", &ProccessPlayer::SetStartGame2);
    type.Method("FinishMap", &ProccessPlayer::FinishMap);
    type.Method("SetChimQuyAttackPlayer", &ProccessPlayer::SetChimQuyAttackPlayer);
    type.Method("SetPlayPoint2", &ProccessPlayer::SetPlayPoint2);
}
