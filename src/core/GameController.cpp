/*
 * Holds the play state that scenes share: the active camera slot, whether the player or the drone
 * is steered, the pins and cards held, and the voice source. The named camera sequences are built
 * from BlendCamera, SetCam and ProccessCam, whose delayed steps go through After. Slot 0 is the
 * view they return to, and SetMapCameras replaces the slots from 2 up, so one slot number can mean
 * different views in different maps. Pins and the controller lead through CheckGetDrone to the
 * unlock show in SetMap1.
 */
#include "core/GameController.h"

#include <numeric>
#include <string>

#include "audiovisual/AudioManagers.h"
#include "core/MapController.h"
#include "core/Pref.h"
#include "creatures/ProccessSheriff.h"
#include "interface/UiManager.h"
#include "interface/WheelLucky.h"
#include "levels/Stair.h"
#include "platform/audio/ClipField.h"
#include "platform/core/EntryAt.h"
#include "platform/scene/Reflection.h"
#include "platform/tween/Tweens.h"

LK_REGISTER_COMPONENT(GameController) {
    type.Field("CheckDieuKhien", &GameController::CheckDieuKhien);
    type.Field("CheckPlayer", &GameController::CheckPlayer);
    type.Field("CheckDrone", &GameController::CheckDrone);
    type.Field("playerMovement", &GameController::playerMovement);
    type.Field("setCam", &GameController::setCam);
    type.Field("ProccessPlayer", &GameController::ProccessPlayer);
    type.Field("ProccessRayCast", &GameController::ProccessRayCast);
    type.Field("CameraBlender", &GameController::CameraBlender);
    type.Field("VirtualCamera", &GameController::VirtualCamera);
    type.Field("cameras", &GameController::cameras);
    type.Field("drone", &GameController::drone);
    type.Field("card", &GameController::card);
    type.Field("pins", &GameController::pins);
    type.Field("Count", &GameController::Count);
    type.Field("lightMain", &GameController::lightMain);
    type.Field("WheelLucky", &GameController::WheelLucky);
    type.Field("miniMapPlayer", &GameController::miniMapPlayer);
    type.Field("aus", &GameController::aus);

    using G = GameController;
    type.Method("SetCam", &G::SetCam);
    // ProccessCam is registered under one name in two forms, and the casts select which one each
    // entry binds.
    type.Method("ProccessCam", static_cast<void (G::*)(int, int, float)>(&G::ProccessCam));
    type.Method("ProccessCam", static_cast<void (G::*)(int, float)>(&G::ProccessCam));
    type.Method("BlendCamera", &G::BlendCamera);
    type.Method("SetSnackCamera", &G::SetSnackCamera);
    type.Method("ChangeCamera", &G::ChangeCamera);
    type.Method("SetMap1", &G::SetMap1);
    type.Method("SetShowEgg", &G::SetShowEgg);
    type.Method("SetChimQuy", &G::SetChimQuy);
    type.Method("SetNoiDay", &G::SetNoiDay);
    type.Method("RoVoLang", &G::RoVoLang);
    type.Method("SetDapThang", &G::SetDapThang);
    type.Method("BangChuyen", &G::BangChuyen);
    type.Method("StartCamMini1", &G::StartCamMini1);
    type.Method("SetPlayer", &G::SetPlayer);
    type.Method("SetDrone", &G::SetDrone);
    type.Method("SetCard", &G::SetCard);
    type.Method("GetCard", &G::GetCard);
    type.Method("SetPin", &G::SetPin);
    type.Method("SetPinAll", &G::SetPinAll);
    type.Method("CheckGetDrone", &G::CheckGetDrone);
    type.Method("SetControllerDrone", &G::SetControllerDrone);
    type.Method("SetCountday", &G::SetCountday);
    type.Method("SetDroneMove", &G::SetDroneMove);
    type.Method("SetMusic", &G::SetMusic);
    type.Method("SetPause", &G::SetPause);
    type.Method("SetLight", &G::SetLight);
    type.Method("SavePoint2", &G::SavePoint2);
    type.Method("SavePoint3", &G::SavePoint3);
    type.Method("SetMiniMapPlayer", &G::SetMiniMapPlayer);
    type.Method("SetPlayerMoveup", &G::SetPlayerMoveup);
    type.Method("truotCam", &G::truotCam);
    type.Method("SetFinishPathTruotCam", &G::SetFinishPathTruotCam);
}

void GameController::Awake() {
    ins = this;
}

void GameController::Start() {
    if (auto* audio = AudioManagers::Ins.get()) audio->StartAudioGame(false);
}

// ---- camera steps -------------------------------------------------------------------------------

lk::GameObject* GameController::Slot(int id) const {
    // Can give null, so callers test the result before using it.
    return lk::EntryAt(cameras, id, "GameController.cameras");
}

void GameController::SetSlot(int id, bool on) {
    if (lk::GameObject* slot = Slot(id)) slot->SetActive(on);
}

// A delay of zero or less runs the step inside this call, before the caller's next line. The
// sequences rely on this: BlendCamera(0, 0.5f) has taken effect by the time SetCam switches.
void GameController::After(float time, std::function<void()> step) {
    if (time <= 0.f) {
        step();
        return;
    }
    Invoke(time, std::move(step));
}

// The first slot goes off before the second comes on, so passing the same id twice leaves that
// slot on.
void GameController::SetCam(int id1, int id2) {
    SetSlot(id1, false);
    SetSlot(id2, true);
}

// The ids are captured by value because the step can run long after this call returned. Steps are
// independent timers: starting another sequence does not stop those already waiting.
void GameController::ProccessCam(int id1, int id2, float time) {
    After(time, [this, id1, id2] { SetCam(id1, id2); });
}

// Only switches a slot off; the view that follows must come from a camera that is already active.
void GameController::ProccessCam(int id1, float time) {
    After(time, [this, id1] { SetSlot(id1, false); });
}

// flex stays in defaultBlend until the next BlendCamera, so a sequence that sets it also schedules
// its return to 0. The blender is looked up when the step runs, not when it is scheduled.
void GameController::BlendCamera(float time, float flex) {
    After(time, [this, flex] {
        if (auto* blender = CameraBlender.get()) blender->defaultBlend = flex;
    });
}

void GameController::SetSnackCamera(int id) {
    if (lk::GameObject* slot = Slot(id))
        lk::Tweens::ShakePosition(slot->transform(), 1.f, 1.f, 10, 90.f, false, true)
            .SetEase(lk::Ease::InOutSine);
}

// ---- named camera sequences ---------------------------------------------------------------------
// Times are from the moment of the call.

void GameController::ChangeCamera(bool IsSet) {
    // Going in, the blend must be set before the switch to apply to it. Coming back, the switch
    // happens at once and the blend of 0.3 is cleared only 0.3 seconds later, so that the return
    // is still blended.
    if (IsSet) {
        BlendCamera(0, 0.3f);
        SetCam(0, 11);
    } else {
        SetCam(11, 0);
        BlendCamera(0.3f, 0);
    }
}

// Slot 5 shows from 0 to 2 seconds, slot 3 until 4.5, then slot 0 again. The blend is cleared at
// 5, which is 4.5 plus the 0.5 of the last blend; clearing it earlier would affect the return.
void GameController::SetMap1() {
    if (auto* player = Player()) player->SetContinue(false, 0, true, 5);
    BlendCamera(0, 0.5f);
    SetCam(0, 5);
    ProccessCam(5, 3, 2.f);
    ProccessCam(3, 0, 4.5f);
    BlendCamera(5.f, 0);
}

// The same pattern with one stop: back to slot 0 at 1.5 seconds, blend cleared at 1.5 + 0.5 = 2.
void GameController::SetShowEgg() {
    BlendCamera(0, 0.5f);
    SetCam(0, 8);
    ProccessCam(8, 0, 1.5f);
    BlendCamera(2.f, 0);
}

// Holds slot 9 for 8 seconds and clears the blend at 8.5, once the return has had its 0.5.
void GameController::SetChimQuy() {
    BlendCamera(0, 0.5f);
    SetCam(0, 9);
    ProccessCam(9, 0, 8.f);
    BlendCamera(8.5f, 0);
}

// index matters only when status is false: 1 plays the finishing show, other values just leave.
// The show goes from slot 2 to 6 at once, to 7 at 0.5 seconds and to 0 at 2.5. The 3 given to the
// player equals the moment the blend is cleared.
void GameController::SetNoiDay(bool status, int index) {
    auto* player = Player();
    if (status) {
        SetCam(0, 2);
        if (player) player->SetNoiDayMap1(true, 0);
    } else if (index == 1) {  // wiring finished: the show of the lit panel
        BlendCamera(0, 0.5f);
        SetCam(2, 6);
        ProccessCam(6, 7, 0.5f);
        ProccessCam(7, 0, 2.5f);
        BlendCamera(3.f, 0);
        if (player) player->SetNoiDayMap1(false, 3);
    } else {  // leaving the panel
        SetCam(7, 0);
        BlendCamera(0.5f, 0);
        if (player) player->SetNoiDayMap1(false, 0.5f);
    }
}

void GameController::RoVoLang(bool status) {
    auto* ui = UiManager::ins.get();
    auto* player = Player();
    if (status) {
        BlendCamera(0, 0.3f);
        SetCam(0, 4);
        if (player) player->ContinueMovePlayer(false, 0);
        if (ui) ui->SetVoLang(true);
    } else {
        SetCam(4, 0);
        BlendCamera(0.3f, 0);
        // The delay matches the 0.3 blend, so control is not due back before the view has
        // returned.
        if (player) player->ContinueMovePlayer(true, 0.3f);
        if (ui) ui->SetVoLang(false);
        // The door the wheels open lets map 1's two pursuers walk on.
        if (const MapController* maps = MapController::Ins.get(); maps && maps->Map1) {
            const auto& chims = maps->Map1->Chims;
            // Stops after two entries and also copes with a shorter list or an empty entry.
            for (size_t i = 0; i < chims.size() && i < 2; ++i)
                if (ProccessSheriff* chim = chims[i].get()) chim->MoveBird();
        }
    }
}

void GameController::SetDapThang(bool status) {
    if (!status) {
        SetCam(10, 0);
        return;
    }
    SetCam(0, 10);
    // Map 1's stair; a scene without map 1 names it in the timing bar.
    SetThang* stair = nullptr;
    if (const MapController* maps = MapController::Ins.get(); maps && maps->Map1)
        stair = maps->Map1->setThang.get();
    // The leading :: names the global type, which the member of the same name hides inside this
    // class. The bar's stair is used only when map 1 gave none.
    if (::WheelLucky* bar = WheelLucky.get(); bar && !stair) stair = bar->setThang.get();
    if (stair) stair->Exit(true);
}

void GameController::BangChuyen(bool status) {
    if (status) {
        BlendCamera(0, 0.5f);
        SetCam(0, 2);
    } else {
        SetCam(2, 0);
        BlendCamera(0.5f, 0);
    }
    // Control is the opposite of status: off while slot 2 shows, on again when the view returns.
    if (auto* player = Player()) player->ContinueMovePlayer(!status, 0);
}

void GameController::StartCamMini1() {
    StartSequence(StartCamMini1Steps());
}

// Waits one frame first, so the times below count from the next frame and not from the call. Slot
// 2 shows until 3.5 seconds; with the 0.5 blend the return ends at 4, when the player's second
// delay is also up, and the blend is cleared at 4.1.
lk::Sequence GameController::StartCamMini1Steps() {
    co_await lk::WaitFrame();
    if (auto* player = Player()) {
        player->StartContinueMove(false, 0);
        player->StartContinueMove(true, 4);
    }
    BlendCamera(0, 0.5f);
    SetCam(0, 2);
    ProccessCam(2, 0, 3.5f);
    BlendCamera(4.1f, 0);
}

// The cable car's ride: the view turns to where the ride will end, the riding camera takes over.
void GameController::truotCam() {
    if (auto* player = Player()) {
        if (lk::Transform* end = RideEnd()) player->StartRotationCameraXY(end, 0, false);
        player->ContinueMovePlayer(false, 0);
    }
    // The blend changes at 1 second, ahead of the switch at 1.6, so that the switch uses 1.5. No
    // slot is turned on here, only slot 0 turned off.
    BlendCamera(1.f, 1.5f);
    ProccessCam(0, 1.6f);
}

void GameController::SetFinishPathTruotCam() {
    // The player is moved before slot 0 comes back on, so the returning view is of the ride's end.
    if (lk::Transform* end = RideEnd()) SetPlayerMoveup(end);
    SetCam(1, 0);
    BlendCamera(1.f, 0);
    if (auto* player = Player()) player->ContinueMovePlayer(true, 1.f);
}

// Null without a hub map or without a first target; both callers then skip the turn or the move
// and carry on with the cameras.
lk::Transform* GameController::RideEnd() const {
    const ::Map2* hub = MapController::Hub();
    return hub ? lk::EntryAt(hub->targets, 0, "Map2.targets") : nullptr;
}

// ---- modes and items ----------------------------------------------------------------------------

void GameController::SetPlayer() {
    // Mirror of SetDrone: slot 0 belongs to the player and slot 1 to the drone, and CheckPlayer
    // tells which one is steered. Camera, flag and movement have to change together.
    SetCam(1, 0);
    CheckPlayer = true;
    if (auto* player = Player()) player->SetMovePlayer(true);
}

void GameController::SetDrone() {
    SetCam(0, 1);
    CheckPlayer = false;
    if (auto* player = Player()) player->SetMovePlayer(false);
}

void GameController::SetCard(int id) {
    // Each entry counts the cards of one id, so the same card can be held more than once.
    if (int* held = lk::EntryAt(card, id, "GameController.card")) *held += 1;
}

// Adds up all ids: entries 1, 0 and 2 give 3.
int GameController::GetCard() const {
    return std::accumulate(card.begin(), card.end(), 0);
}

void GameController::SetPin(int id) {
    Pin* pin = lk::EntryAt(pins, id, "GameController.pins");
    if (!pin) return;
    pin->CheckPin = true;
    CheckGetDrone();
}

void GameController::SetPinAll() {
    // These are the two pins CheckGetDrone asks for. Unlike SetPin, this also hides the pin
    // objects, since they were granted and not picked up one by one.
    for (int id : {0, 1}) {
        if (Pin* pin = lk::EntryAt(pins, id, "GameController.pins")) {
            pin->CheckPin = true;
            pin->gameObject().SetActive(false);
        }
    }
    CheckGetDrone();
}

void GameController::CheckGetDrone() {
    // The show plays once: a pin reward granted after the unlock changes nothing.
    if (CheckDrone) return;
    // A pin missing from the list counts as not taken, so the unlock cannot happen without both.
    auto taken = [this](int id) {
        const Pin* pin = lk::EntryAt(pins, id, "GameController.pins");
        return pin && pin->CheckPin;
    };
    // The order of collecting does not matter, but the check runs only when called: whatever sets
    // the last condition has to call CheckGetDrone afterwards.
    if (!(taken(1) && taken(0) && CheckDieuKhien)) return;
    SetMap1();
    CheckDrone = true;
    if (auto* ui = UiManager::ins.get()) ui->Btn_Drone(true);
}

void GameController::SetControllerDrone() {
    CheckDieuKhien = true;
    // Setting this too makes later CheckGetDrone calls return at once, so the unlock show does not
    // play.
    CheckDrone = true;
}

void GameController::SetCountday(int index) {
    // Compares the value before the increment: with Count starting at 0, calls one and two pass
    // and the third opens the pop-up. Further calls stay quiet until index 1 resets Count, which
    // happens after the test, so the third call can both show and reset.
    if (Count++ == 2) {
        if (auto* ui = UiManager::ins.get()) ui->SetPopUp(8, "ConnectAll");
    }
    if (index == 1) Count = 0;
}

void GameController::SetDroneMove(lk::Ref<lk::Transform> target) {
    constexpr float kAbovePlayer = 6.f, kFlight = 0.5f, kVoiceDelay = 0.2f;
    DroneMovement* body = drone.get();
    const lk::Transform* goal = target.get();
    if (!body || !goal) return;
    if (auto* player = Player())
        body->transform().SetPosition(player->transform().position() +
                                      glm::vec3(0.f, kAbovePlayer, 0.f));
    // The drone was put 6 units above the player first, because the flight starts from where it
    // stands. The goal's position is read once, here.
    lk::Tweens::Move(body->transform(), goal->position(), kFlight).SetEase(lk::Ease::InOutBack);
    if (auto* audio = AudioManagers::Ins.get()) SetMusic(audio->story8, 1.f, kVoiceDelay);
    if (UiManager* ui = UiManager::ins.get()) ui->SetNotifiCation(8);
}

// ---- voice channel ------------------------------------------------------------------------------

void GameController::SetMusic(lk::ClipRef ac, float volue, float time) {
    StartSequence(PlayVoice(std::move(ac), volue, time));
}

// The clip is taken by value so that the coroutine owns it through the wait; a reference could
// outlive the caller's variable. The source and the sound setting are read after the wait, so
// turning sound off during the delay still keeps the clip silent.
lk::Sequence GameController::PlayVoice(lk::ClipRef ac, float volue, float time) {
    if (time > 0) co_await lk::Wait(time);
    auto* voice = aus.get();
    if (!voice || !Pref::GetSfx()) co_return;
    voice->clip = std::move(ac);
    voice->volume = volue;
    voice->Play();
}

void GameController::SetPause(bool pause, float time) {
    StartSequence(PauseVoice(pause, time));
}

// Unlike PlayVoice, this does not look at the sound setting; it acts on whatever the source holds
// once the delay is over.
lk::Sequence GameController::PauseVoice(bool pause, float time) {
    if (time > 0) co_await lk::Wait(time);
    auto* voice = aus.get();
    if (!voice) co_return;
    if (pause)
        voice->Pause();
    else
        voice->UnPause();
}

// ---- utilities ----------------------------------------------------------------------------------

void GameController::SetLight() {
    auto* light = lightMain.get();
    if (!light) return;
    // Moves from the current intensity to 0.9 over one second, so a repeated call starts from the
    // level already reached.
    lk::Tweens::To<float>(
        light, [light] { return light->intensity; },
        [light](const float& intensity) { light->intensity = intensity; }, 0.9f, 1.f);
}

void GameController::SavePoint2() {
    SetLight();
    if (auto* player = Player()) player->SetPlayPoint2();
}

void GameController::SavePoint3(float agv, float far) {
    // Pitch 0 levels the view, and only the yaw comes from the caller.
    if (auto* look = setCam.get()) look->tempCamTarget = glm::vec2(0.f, agv);  // pitch, yaw
    SetLight();
    if (auto* camera = VirtualCamera.get()) camera->farClipPlane = far;
}

void GameController::SetPlayerMoveup(lk::Ref<lk::Transform> Target) {
    auto* player = Player();
    auto* target = Target.get();
    if (!player || !target) return;
    // Off and on again, so that the character capsule takes the new place as it is.
    lk::GameObject& body = player->gameObject();
    body.SetActive(false);
    body.transform().SetPosition(target->position());
    body.SetActive(true);
}

// Slots 0 and 1 are left alone, so map camera i becomes slot i + 2: the tenth one, i = 9, is slot
// 11, which ChangeCamera uses.
void GameController::SetMapCameras(const std::vector<lk::Ref<lk::GameObject>>& mapCameras) {
    constexpr size_t kFirstMapSlot = 2;
    // The list has to be long enough before the copy, which overwrites existing entries and adds
    // none. It only grows, never shrinks.
    if (cameras.size() < kFirstMapSlot + mapCameras.size())
        cameras.resize(kFirstMapSlot + mapCameras.size());
    std::copy(mapCameras.begin(), mapCameras.end(), cameras.begin() + kFirstMapSlot);
}

void GameController::SetMiniMapPlayer(bool status) {
    if (Minimap* tracker = miniMapPlayer.get()) tracker->SetEnabled(status);
}
