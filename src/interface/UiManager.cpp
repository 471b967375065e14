// Sections: registration · start of the scene · buttons and modes · missions, counters and icons
//           · story moments · pause routines · rating panel · helpers
#include "interface/UiManager.h"

#include "core/ConstName.h"
#include "core/DataController.h"
#include "core/GameController.h"
#include "core/Pref.h"
#include "monetisation/AnalyticsSet.h"
#include "monetisation/CheckMarketing.h"
#include "platform/core/Log.h"
#include "platform/runtime/Time.h"
#include "platform/runtime/World.h"
#include "platform/scene/Reflection.h"
#include "platform/services/Browser.h"
#include "platform/services/Settings.h"

// ---- registration -------------------------------------------------------------------------------

LK_REGISTER_COMPONENT(UiManager) {
    using U = UiManager;
    for (auto [name, field] : std::initializer_list<std::pair<const char*, U::Element U::*>>{
             {"Btn_interact", &U::Btn_interact},   {"Btn_DroneMove", &U::Btn_DroneMove},
             {"Jump", &U::Jump},                   {"UiDroneBtn", &U::UiDroneBtn},
             {"UiDroneTele", &U::UiDroneTele},     {"dieuKhien", &U::dieuKhien},
             {"joystick", &U::joystick},           {"Hander", &U::Hander},
             {"Btn_x2Speed", &U::Btn_x2Speed},     {"SpeedUi", &U::SpeedUi},
             {"Btn_exit", &U::Btn_exit},           {"Btn_market", &U::Btn_market},
             {"MissionTitle", &U::MissionTitle},   {"UiMissionData", &U::UiMissionData},
             {"MiniMap3", &U::MiniMap3},           {"Intro", &U::Intro},
             {"TutorialStart", &U::TutorialStart}, {"UiPauseGame", &U::UiPauseGame},
             {"GameOverUi", &U::GameOverUi},       {"Btn_MainMenuOver", &U::Btn_MainMenuOver},
             {"GameFinishUi", &U::GameFinishUi},   {"UiConvertMap", &U::UiConvertMap},
             {"TimeSupUi", &U::TimeSupUi},         {"WarringUi", &U::WarringUi},
             {"EffectBlood", &U::EffectBlood},     {"ChimQuy", &U::ChimQuy},
             {"UiWheelLucky", &U::UiWheelLucky},   {"PopUpRate", &U::PopUpRate},
             {"Btn_MaybeLate", &U::Btn_MaybeLate}, {"Btn_Close", &U::Btn_Close}})
        type.Field(name, field);
    for (auto [name, field] : std::initializer_list<std::pair<const char*, U::Elements U::*>>{
             {"Handers", &U::Handers},
             {"Ui", &U::Ui},
             {"UiMission", &U::UiMission},
             {"UiMissionIcon", &U::UiMissionIcon},
             {"IconUi", &U::IconUi},
             {"VoLang", &U::VoLang},
             {"tutorial1", &U::tutorial1},
             {"StarRates", &U::StarRates}})
        type.Field(name, field);
    type.Field("popup26", &U::popup26);
    type.Field("CheckFirstBangDien", &U::CheckFirstBangDien);

    // Buttons and modes.
    type.Method("DisPlayBtn_interact", &U::DisPlayBtn_interact);
    type.Method("Hide_BtnInteract", &U::Hide_BtnInteract);
    type.Method("DisPlayBtn_DroneMove", &U::DisPlayBtn_DroneMove);
    type.Method("Btn_Drone", &U::Btn_Drone);
    type.Method("SetBtnDrone", &U::SetBtnDrone);
    type.Method("CheckControllerDrone", &U::CheckControllerDrone);
    type.Method("SetDrone", static_cast<void (U::*)(bool)>(&U::SetDrone));
    type.Method("SetDrone", static_cast<void (U::*)(float, bool)>(&U::SetDrone));
    type.Method("Player", &U::Player);
    type.Method("SetHander", &U::SetHander);
    type.Method("SetUiPause", &U::SetUiPause);
    type.Method("SetOff", &U::SetOff);
    type.Method("SetDayDienMap1", &U::SetDayDienMap1);
    type.Method("SetLucKyWheel", &U::SetLucKyWheel);
    type.Method("Speed", &U::Speed);
    type.Method("SetSpeedUi", &U::SetSpeedUi);
    type.Method("Set_Btn_x2Speed", &U::Set_Btn_x2Speed);
    type.Method("SetPauseGame", &U::SetPauseGame);
    type.Method("SetVoLang", static_cast<void (U::*)(bool)>(&U::SetVoLang));
    type.Method("SetVoLang", static_cast<void (U::*)()>(&U::SetVoLang));
    type.Method("SetExit", &U::SetExit);
    type.Method("SetUi", &U::SetUi);

    // Missions, counters and icons. SetUiMission(bool) has the arity of SetUiMission(int): scenes
    // reach it as SetUiMissionContent, which does the same.
    type.Method("SetUiMission", static_cast<void (U::*)(int)>(&U::SetUiMission));
    type.Method("SetUiMissionContent", &U::SetUiMissionContent);
    type.Method("SetIconMission", &U::SetIconMission);
    type.Method("SetUiMissionData", &U::SetUiMissionData);
    type.Method("DisPlayCard", &U::DisPlayCard);
    type.Method("SetBua", static_cast<void (U::*)(bool)>(&U::SetBua));
    type.Method("SetBua", static_cast<void (U::*)()>(&U::SetBua));
    type.Method("SetIconUi", static_cast<void (U::*)(int)>(&U::SetIconUi));
    type.Method("SetDattrung", &U::SetDattrung);
    type.Method("SetMiniMap3", &U::SetMiniMap3);
    type.Method("SetHandle", &U::SetHandle);

    // Story moments.
    type.Method("SetStart", &U::SetStart);
    type.Method("SetTutorialStart", &U::SetTutorialStart);
    type.Method("GetTutorial", &U::GetTutorial);
    type.Method("SetStartGame", &U::SetStartGame);
    type.Method("SetPlayerPoint4", &U::SetPlayerPoint4);
    type.Method("SetPopUp", &U::SetPopUp);
    type.Method("SetCanGat", &U::SetCanGat);
    type.Method("SetConverMap", &U::SetConverMap);
    type.Method("StartOver", &U::StartOver);
    type.Method("SetAcGameOver", &U::SetAcGameOver);
    type.Method("SetWarringOver", &U::SetWarringOver);
    type.Method("LoadScene", &U::LoadScene);
    type.Method("SetPause", &U::SetPause);
    type.Method("DisPlayerdataMap1", &U::DisPlayerdataMap1);

    // Rating panel.
    type.Method("SetRatePopUpStart", &U::SetRatePopUpStart);
    type.Method("SetPopUpRate", &U::SetPopUpRate);
    type.Method("SetRate", &U::SetRate);
}

// ---- start of the scene -------------------------------------------------------------------------

void UiManager::Awake() { ins = this; }

void UiManager::Start() {
    if (auto* marketing = CheckMarketing::instance.get(); marketing && marketing->IsMarketing)
        Show(Btn_market, true);
    if (Pref::GetPointSave() != 0) {
        SetStart(true);  // a stored checkpoint: the scene fades in from black
    } else {
        Pref::SetFirstGet(0);  // a new game: the intro, which ends on the tap-to-start screen
        Show(Intro, true);
    }
}

// ---- buttons and modes --------------------------------------------------------------------------

void UiManager::DisPlayBtn_interact() { Show(Btn_interact, true); }
void UiManager::Hide_BtnInteract() { Show(Btn_interact, false); }
void UiManager::DisPlayBtn_DroneMove(bool status) { Show(Btn_DroneMove, status); }

void UiManager::Btn_Drone(bool status) {
    Show(UiDroneBtn, status);
    Show(UiDroneTele, status);
}

void UiManager::SetBtnDrone(bool status) { Show(UiDroneTele, status); }

void UiManager::CheckControllerDrone(bool status) {
    Btn_Drone(status);
    Show(dieuKhien, status);
}

void UiManager::SetDrone(bool status) {
    Show(Btn_interact, false);
    Show(Jump, status);
}

void UiManager::SetDrone(float time, bool status) {
    StartSequence(DroneButtonAfter(time, status));
}

lk::Sequence UiManager::DroneButtonAfter(float time, bool status) {
    co_await lk::Wait(time);
    Btn_Drone(status);
}

void UiManager::Player(bool status) {
    Show(UiDroneTele, status);
    Show(Hander, status);
    SetDrone(status);
}

void UiManager::SetHander(bool status) { Show(Hander, status); }

void UiManager::SetUiPause(bool status) {
    Show(Jump, status);
    auto* game = GameController::ins.get();
    if (game && game->CheckDieuKhien) Show(dieuKhien, status);
    if (game && game->CheckDrone) Btn_Drone(status);
}

void UiManager::SetOff(bool status) { SetUiPause(status); }

void UiManager::SetDayDienMap1(bool status) {
    Show(joystick, !status);
    SetUiPause(!status);
}

void UiManager::SetLucKyWheel(bool status) {
    SetUiPause(!status);
    Show(UiWheelLucky, status);
}

void UiManager::Speed(bool status) {
    SetSpeedUi(status);
    Set_Btn_x2Speed(!status);
}

void UiManager::SetSpeedUi(bool status) { Show(SpeedUi, status); }
void UiManager::Set_Btn_x2Speed(bool status) { Show(Btn_x2Speed, status); }
void UiManager::SetPauseGame(bool status) { Show(UiPauseGame, status); }

void UiManager::SetVoLang(bool status) {
    for (const Element& control : VoLang) Show(control, status);
}

void UiManager::SetExit(bool status) {
    Show(MissionTitle, !status);
    Show(Btn_exit, status);
    if (status && !CheckFirstBangDien) {
        CheckFirstBangDien = true;
        SetPopUp(4, "ConnectX2");
    }
}

void UiManager::SetUi() {
    const bool shown = !Ui.empty() && Ui[0] && Ui[0]->activeSelf();
    for (size_t i = 0; i < 2 && i < Ui.size(); ++i) Show(Ui[i], !shown);
}

// ---- missions, counters and icons ---------------------------------------------------------------

void UiManager::SetUiMission(int id) {
    Show(MissionTitle, true);
    ShowOnly(UiMission, id, "UiMission");
}

void UiManager::SetUiMission(bool status) { Show(MissionTitle, status); }
void UiManager::SetUiMissionContent(bool status) { Show(MissionTitle, status); }
void UiManager::SetIconMission(int id) { ShowOnly(UiMissionIcon, id, "UiMissionIcon"); }
void UiManager::SetUiMissionData(bool status) { Show(UiMissionData, status); }

int UiManager::DisPlayCard() const {
    auto* game = GameController::ins.get();
    return game ? game->GetCard() : 0;
}

void UiManager::SetBua(bool status) {
    if (auto* icon = At(IconUi, 1, "IconUi")) icon->SetActive(status);
}

void UiManager::SetBua() {
    SetBua(true);
    SetPopUp(10, "X2Speed");
}

void UiManager::SetIconUi(int id) {
    if (auto* icon = At(IconUi, id, "IconUi")) icon->SetActive(false);
}

void UiManager::SetDattrung() {
    SetPopUp(16, "X2Speed");
    SetIconUi(2);
}

void UiManager::SetMiniMap3(bool status) { Show(MiniMap3, status); }

void UiManager::SetHandle(int id, bool status) {
    if (auto* hand = At(Handers, id, "Handers")) hand->SetActive(status);
}

// ---- story moments ------------------------------------------------------------------------------

void UiManager::SetStart(bool IsCheck) {
    if (IsCheck)
        StartSequence(StartConverMap(1, 0, 0));
    else
        Show(TutorialStart, true);
}

void UiManager::SetTutorialStart(bool /*status*/) { Show(Intro, true); }

bool UiManager::GetTutorial() const { return TutorialStart && TutorialStart->activeSelf(); }

void UiManager::SetStartGame() { SetUiMission(0); }

void UiManager::SetPlayerPoint4() { SetUiMission(1); }

void UiManager::SetVoLang() { SetPopUp(6, "X2Speed"); }

void UiManager::SetPopUp(int /*idSprite*/, const std::string& /*giftId*/) {
    StartSequence(PauseGame());
}

void UiManager::SetCanGat() {
    if (!popup26) return;
    SetPopUp(26, "X2Speed");
    popup26 = false;
    StartSequence(TimeSup());
}

lk::Sequence UiManager::TimeSup() {
    co_await lk::Wait(20);
    popup26 = true;
}

void UiManager::StartOver(float time) { StartSequence(SetOver(time)); }

lk::Sequence UiManager::SetOver(float time) {
    co_await lk::Wait(time);
    SetAcGameOver(true);
    co_await lk::Wait(3);
    Show(Btn_MainMenuOver, true);
}

void UiManager::SetAcGameOver(bool status) { Show(GameOverUi, status); }

lk::Sequence UiManager::SetFinish(float time) {
    co_await lk::Wait(time);
    Show(GameFinishUi, true);
    AnalyticsSet::SetLogEvent("WINGAME_2");
}

void UiManager::SetWarringOver() {
    Show(WarringUi, true);
    StartOver(1.5f);
}

void UiManager::LoadScene(int scene) {
    if (auto* world = lk::World::CurrentOrNull()) world->scenes().LoadScene(scene);
}

void UiManager::SetPause(int status) { lk::Time::SetTimeScale(static_cast<float>(status)); }

// ---- pause routines -----------------------------------------------------------------------------

lk::Sequence UiManager::PauseGame() {
    co_await lk::Wait(0.3f);
    lk::Time::SetTimeScale(0);
}

lk::Sequence UiManager::PauseGame(int id) {
    co_await lk::Wait(id == 1 ? 0.f : 0.6f);
    lk::Time::SetTimeScale(static_cast<float>(id));
}

// ---- rating panel -------------------------------------------------------------------------------

void UiManager::SetRatePopUpStart() {
    if (Pref::GetRate() != 0) return;
    SetPopUpRate(true);
    Pref::SetShowRate(1);
}

void UiManager::SetPopUpRate(bool status) {
    Show(PopUpRate, status);
    StartSequence(PauseGame(status ? 0 : 1));
}

void UiManager::SetRate(int id) {
    for (size_t star = 0; star < StarRates.size(); ++star)
        Show(StarRates[star], static_cast<int>(star) < id);
    if (id < 5) {
        Show(Btn_MaybeLate, false);
        Show(Btn_Close, true);
        return;
    }
    Pref::SetRate(1);
    AnalyticsSet::SetRateLog(5);
    SetPopUpRate(false);
    lk::Browser::OpenUrl(lk::Settings::GetString("storeUrl"));
}

// ---- helpers ------------------------------------------------------------------------------------

void UiManager::Show(const Element& element, bool shown) {
    if (auto* object = element.get()) object->SetActive(shown);
}

lk::GameObject* UiManager::At(const Elements& elements, int id, const char* what) {
    if (id >= 0 && id < static_cast<int>(elements.size()) && elements[id]) return elements[id].get();
    lk::Log::Warning(std::string("UiManager: no ") + what + " " + std::to_string(id));
    return nullptr;
}

void UiManager::ShowOnly(const Elements& elements, int id, const char* what) {
    if (!At(elements, id, what)) return;
    for (size_t i = 0; i < elements.size(); ++i) Show(elements[i], static_cast<int>(i) == id);
}
