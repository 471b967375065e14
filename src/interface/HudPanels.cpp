/*
 * Shows, hides and fills HUD elements that belong to UiManager, reached through `ui_`. Single
 * elements go through Show(), table entries through SetEntry() or ShowOnly(), which look the index
 * up first. Larger modes are built from smaller ones: SetDayDienMap1() and SetLucKyWheel() go
 * through SetUiPause(), and Player() through SetDrone(). The mission and tutorial methods also
 * reach the player, camera and music, skipping whichever object is absent.
 */
#include "interface/HudPanels.h"

#include "audiovisual/AudioManagers.h"
#include "core/DataController.h"
#include "core/GameController.h"
#include "interface/UiManager.h"
#include "platform/core/EntryAt.h"
#include "player/ProccessPlayer.h"

namespace {

void Show(const UiManager::Element& element, bool shown) {
    UiManager::Show(element, shown);
}

// Shows entry `id` of `elements` and hides the others; an `id` outside them changes nothing.
void ShowOnly(const UiManager::Elements& elements, int id, const char* table) {
    // Checked before the loop, because hiding the others for an id without an entry would leave
    // nothing of the table shown.
    if (!lk::EntryAt(elements, id, table)) return;
    for (size_t i = 0; i < elements.size(); ++i) Show(elements[i], static_cast<int>(i) == id);
}

// Unlike ShowOnly(), this leaves the other entries as they are, so several can be shown together.
void SetEntry(const UiManager::Elements& elements, int id, const char* table, bool shown) {
    if (lk::GameObject* entry = lk::EntryAt(elements, id, table)) entry->SetActive(shown);
}

}  // namespace

// ---- buttons and modes --------------------------------------------------------------------------

void HudPanels::DisPlayBtn_interact() {
    Show(ui_.Btn_interact, true);
}
void HudPanels::Hide_BtnInteract() {
    Show(ui_.Btn_interact, false);
}
void HudPanels::DisPlayBtn_DroneMove(bool status) {
    Show(ui_.Btn_DroneMove, status);
}

void HudPanels::Btn_Drone(bool status) {
    Show(ui_.UiDroneBtn, status);
    Show(ui_.UiDroneTele, status);
}

void HudPanels::SetBtnDrone(bool status) {
    Show(ui_.UiDroneTele, status);
}

void HudPanels::CheckControllerDrone(bool status) {
    Btn_Drone(status);
    Show(ui_.dieuKhien, status);
}

// The interact button is hidden for either value; only the jump button follows `status`.
void HudPanels::SetDrone(bool status) {
    Show(ui_.Btn_interact, false);
    Show(ui_.Jump, status);
}

// Unlike SetDrone(bool), this overload switches the two elements of Btn_Drone(), after `time` s,
// in a sequence that UiManager runs.
void HudPanels::SetDrone(float time, bool status) {
    ui_.StartSequence(DroneButtonAfter(time, status));
}

lk::Sequence HudPanels::DroneButtonAfter(float time, bool status) {
    co_await lk::Wait(time);
    Btn_Drone(status);
}

void HudPanels::Player(bool status) {
    Show(ui_.UiDroneTele, status);
    Show(ui_.Hander, status);
    SetDrone(status);
}

void HudPanels::SetHander(bool status) {
    Show(ui_.Hander, status);
}

// `status` is true to show the controls and false while something replaces them. The dieuKhien and
// drone elements are touched only while GameController has their flag set, so closing a panel does
// not bring up controls that were not in use.
void HudPanels::SetUiPause(bool status) {
    Show(ui_.Jump, status);
    auto* game = GameController::ins.get();
    if (game && game->CheckDieuKhien) Show(ui_.dieuKhien, status);
    if (game && game->CheckDrone) Btn_Drone(status);
}

// Here true means the mode is on, hence the inversion: SetDayDienMap1(true) hides the joystick and
// calls SetUiPause(false).
void HudPanels::SetDayDienMap1(bool status) {
    if (auto* stick = ui_.joystick.get()) stick->gameObject().SetActive(!status);
    SetUiPause(!status);
}

void HudPanels::SetLucKyWheel(bool status) {
    SetUiPause(!status);
    Show(ui_.UiWheelLucky, status);
}

// The speed display and the x2 button replace each other, so one call switches both in opposite
// directions.
void HudPanels::Speed(bool status) {
    SetSpeedUi(status);
    Set_Btn_x2Speed(!status);
}

void HudPanels::SetSpeedUi(bool status) {
    Show(ui_.SpeedUi, status);
}
void HudPanels::Set_Btn_x2Speed(bool status) {
    Show(ui_.Btn_x2Speed, status);
}
void HudPanels::SetPauseGame(bool status) {
    Show(ui_.UiPauseGame, status);
}

void HudPanels::SetVoLang(bool status) {
    for (const auto& control : ui_.VoLang) Show(control, status);
}

void HudPanels::SetExit(bool status) {
    Show(ui_.MissionTitle, !status);
    Show(ui_.Btn_exit, status);
    // The popup comes only with the first showing of the exit button; the flag is kept in
    // UiManager, and hiding the button does not clear it.
    if (status && !ui_.CheckFirstBangDien) {
        ui_.CheckFirstBangDien = true;
        ui_.SetPopUp(4, "ConnectX2");
    }
}

void HudPanels::SetUi() {
    // Entry 0 decides for both entries, which brings them back into step if they differed. A
    // missing entry 0 counts as hidden, so entry 1 is then shown.
    const bool shown = !ui_.Ui.empty() && ui_.Ui[0] && ui_.Ui[0]->activeSelf();
    for (size_t i = 0; i < 2 && i < ui_.Ui.size(); ++i) Show(ui_.Ui[i], !shown);
}

// ---- missions, counters and icons ---------------------------------------------------------------

void HudPanels::SetUiMission(int id) {
    Show(ui_.MissionTitle, true);
    ShowOnly(ui_.UiMission, id, "UiManager.UiMission");
}

void HudPanels::SetMissionTitle(bool status) {
    Show(ui_.MissionTitle, status);
}
void HudPanels::SetIconMission(int id) {
    ShowOnly(ui_.UiMissionIcon, id, "UiManager.UiMissionIcon");
}
void HudPanels::SetUiMissionData(bool status) {
    Show(ui_.UiMissionData, status);
}

int HudPanels::DisPlayCard() const {
    auto* game = GameController::ins.get();
    return game ? game->GetCard() : 0;
}

void HudPanels::DisPlayerData() {
    if (auto* count = ui_.CountCard.get()) count->SetText(std::to_string(DisPlayCard()));
}

void HudPanels::SetThangUi(int i) {
    if (i == 0) {  // the count text keeps its old value behind the hidden icon
        HideIcon(0);
        return;
    }
    // SetThangUi(2) shows icon 0 and writes "2" into text 0.
    SetIconUi(0, std::to_string(i), 0);
}

void HudPanels::SetBua(bool status) {
    SetEntry(ui_.IconUi, 1, "UiManager.IconUi", status);
}

// Adds a popup to the icon; the overload with a bool switches the icon alone.
void HudPanels::SetBua() {
    SetBua(true);
    ui_.SetPopUp(10, "X2Speed");
}

// Icon and text have separate indices because their tables do not run in parallel: SetPoinSave2()
// pairs icon 2 with text 1.
void HudPanels::SetIconUi(int id, const std::string& txt, int idText) {
    SetEntry(ui_.IconUi, id, "UiManager.IconUi", true);
    if (auto* text = lk::EntryAt(ui_.TextUi, idText, "UiManager.TextUi")) text->SetText(txt);
}

void HudPanels::HideIcon(int id) {
    SetEntry(ui_.IconUi, id, "UiManager.IconUi", false);
}

void HudPanels::SetDattrung() {
    ui_.SetPopUp(16, "X2Speed");
    HideIcon(2);
}

void HudPanels::SetPoinSave2() {
    SetUiMission(3);
    // Used only when there is no DataController; otherwise SetEgg(3) supplies the count, and a
    // result of 2 reads "2/3".
    int eggs = 3;
    if (auto* data = DataController::ins.get()) eggs = data->SetEgg(3);
    SetIconUi(2, std::to_string(eggs) + "/3", 1);
}

void HudPanels::SetMiniMap3(bool status) {
    Show(ui_.MiniMap3, status);
}

void HudPanels::SetHandle(int id, bool status) {
    SetEntry(ui_.Handers, id, "UiManager.Handers", status);
}

void HudPanels::SetSprite() {
    for (const auto& marker : ui_.SpriteBots) {
        if (auto* image = marker.get()) {
            image->sprite = ui_.KagaruRunUi;
            // The native size comes from the sprite, so this has to follow the assignment.
            image->SetNativeSize();
        }
    }
}

void HudPanels::SetActiveTime(bool status) {
    Show(ui_.TimeSupUi, status);
    // Reset to white on showing and on hiding, so that a colour set during one countdown does not
    // carry over to the next.
    if (auto* text = ui_.TimeSupTxt.get()) text->color = glm::vec4(1.f);
}

// ---- intro, tutorials and mission starts --------------------------------------------------------

void HudPanels::SetStart(bool IsCheck) {
    // A checked start goes straight to the map change; otherwise the tutorial comes up, and
    // GetTutorial() returns true while it is active.
    if (IsCheck)
        ui_.SetConverMap(1, 0, 0);
    else
        Show(ui_.TutorialStart, true);
}

void HudPanels::ShowIntro() {
    Show(ui_.Intro, true);
}

bool HudPanels::GetTutorial() const {
    return ui_.TutorialStart && ui_.TutorialStart->activeSelf();
}

void HudPanels::StartMissionGame() {
    SetStartGame();
    auto* game = GameController::ins.get();
    auto* audio = AudioManagers::Ins.get();
    // Needs both objects: the clip comes from AudioManagers and GameController is what plays it.
    if (game && audio) game->SetMusic(audio->story1, 1, 5);
}

void HudPanels::SetStartGame() {
    SetUiMission(0);
    ui_.SetNotifiCation(1);
}

void HudPanels::SetPlayerPoint4() {
    SetUiMission(1);
    ui_.SetNotifiCation(2);
}

void HudPanels::OpenFirstTutorial() {
    SetEntry(ui_.tutorial1, 1, "UiManager.tutorial1", true);
    if (auto* player = UiManager::ScenePlayer()) player->ContinueMovePlayer(false, 0);
    Show(ui_.Jump, true);
    if (auto* game = GameController::ins.get()) game->ChangeCamera(true);
}

// Shows or hides one tutorial entry after `time` s. The player gets the inverse of `status`:
// showing passes false, as OpenFirstTutorial() does, and hiding passes true. The camera call is
// ChangeCamera(false) either way, and both objects are looked up after the wait, so one that has
// gone by then is skipped.
lk::Sequence HudPanels::Settutorial(bool status, int index, float time) {
    co_await lk::Wait(time);
    SetEntry(ui_.tutorial1, index, "UiManager.tutorial1", status);
    if (auto* game = GameController::ins.get()) game->ChangeCamera(false);
    if (auto* player = UiManager::ScenePlayer()) player->ContinueMovePlayer(!status, 0);
}
