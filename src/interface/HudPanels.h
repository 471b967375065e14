#pragma once
// The HUD's panels: showing and hiding the controls, the mode layouts (player, drone, pause,
// power panel, lucky wheel), the missions, counters and icons, the intro and the tutorials.
// Works on the elements of the UiManager it belongs to.
#include <string>

#include "platform/runtime/Sequence.h"

class UiManager;

class HudPanels {
public:
    explicit HudPanels(UiManager& ui) : ui_(ui) {}

    // ---- buttons and modes ----
    void DisPlayBtn_interact();
    void Hide_BtnInteract();
    void DisPlayBtn_DroneMove(bool status);
    void Btn_Drone(bool status);
    void SetBtnDrone(bool status);
    void CheckControllerDrone(bool status);
    void SetDrone(bool status);
    void SetDrone(float time, bool status);  // Btn_Drone(status) after `time` s
    void Player(bool status);
    void SetHander(bool status);
    void SetUiPause(bool status);
    void SetDayDienMap1(bool status);
    void SetLucKyWheel(bool status);
    void Speed(bool status);
    void SetSpeedUi(bool status);
    void Set_Btn_x2Speed(bool status);
    void SetPauseGame(bool status);
    void SetVoLang(bool status);
    void SetExit(bool status);
    void SetUi();

    // ---- missions, counters and icons ----
    void SetUiMission(int id);
    void SetMissionTitle(bool status);
    void SetIconMission(int id);
    void SetUiMissionData(bool status);
    int DisPlayCard() const;
    void DisPlayerData();
    void SetThangUi(int i);
    void SetBua(bool status);
    void SetBua();
    void SetIconUi(int id, const std::string& txt, int idText);
    void HideIcon(int id);
    void SetDattrung();
    void SetPoinSave2();
    void SetMiniMap3(bool status);
    void SetHandle(int id, bool status);
    void SetSprite();
    void SetActiveTime(bool status);

    // ---- intro, tutorials and mission starts ----
    void SetStart(bool IsCheck);
    void ShowIntro();
    bool GetTutorial() const;
    void StartMissionGame();
    void SetStartGame();
    void SetPlayerPoint4();
    void OpenFirstTutorial();
    lk::Sequence Settutorial(bool status, int index, float time);

private:
    lk::Sequence DroneButtonAfter(float time, bool status);

    UiManager& ui_;
};
