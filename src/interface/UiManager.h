#pragma once
// The head-up display of the game scene: references to every HUD element and the operations the
// game calls at its story moments (interact and drone buttons, missions, tutorials, item
// counters, pause, game over, finish, the black map-change transition, the speed-boost display,
// the blood and warning overlays, the rating panel, the reward pop-ups).
//
// UiManager is the front that scenes, scenarios and other components bind to: it holds every
// element field and every operation name, and hands each operation to the part whose one job it
// is (see the operation sections below):
//   HudPanels       showing and hiding controls, missions, counters, icons and tutorials
//   MapTransition   the black overlay, the fades and the scene change behind it
//   RewardPopUps    the reward pop-up requests, opened through PopUpmanager
//   Notifications   the notice sequences (a component of its own, `notifi`)
//   GameOverFlow    game over, the finish and the deaths that lead to them
//   RatingPrompt    the rating panel
//   GamePause       the time scale
// Analytics events are sent where they happen, through AnalyticsSet.
//
// "Show"/"hide" switch an element's scene object on/off. Element arrays are indexed by the
// game's fixed mission, icon, tutorial and carried-item numbers; an index outside the array the
// scene configured does nothing (logged).
//
// Timed sequences that other components may run on themselves are public and return
// lk::Sequence (StartConverMap, SetOver, SetFinish, ChimQuyAttack, the pause routines and the
// tutorial step); the rest start on this component.
#include <memory>
#include <string>
#include <vector>

#include "interface/GameOverFlow.h"
#include "interface/GamePause.h"
#include "interface/HudPanels.h"
#include "interface/MapTransition.h"
#include "interface/Notifications.h"
#include "interface/RatingPrompt.h"
#include "interface/RewardPopUps.h"
#include "platform/io/SceneManager.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/Text.h"

class ProccessPlayer;

class UiManager : public lk::Component {
public:
    using Element = lk::Ref<lk::GameObject>;
    using Elements = std::vector<Element>;

    static inline lk::Ref<UiManager> ins;

    // ---- elements: controls ----
    Element Btn_interact, Btn_DroneMove, Jump;
    Element UiDroneBtn, UiDroneTele;     // the drone controls, once the drone is unlocked
    Element dieuKhien;                   // the held controller item
    lk::Ref<lk::ui::Joystick> joystick;  // only its object is switched
    Element Hander;                      // the player-mode group
    Elements Handers;                    // carried items: 1 the lamp, 2 the basket
    Element Btn_x2Speed, SpeedUi;
    Element Btn_exit;  // leaves the map-1 power panel view
    Element Btn_market;
    Elements Ui;  // the two groups SetUi toggles

    // ---- elements: missions, counters and icons ----
    Element MissionTitle;
    Elements UiMission, UiMissionIcon;  // one per mission index
    Element UiMissionData;
    lk::Ref<lk::ui::Text> CountCard;                 // key cards held
    Elements IconUi;                                 // 0 stair pieces, 1 hammer, 2 eggs
    std::vector<lk::Ref<lk::ui::Text>> TextUi;       // 0 the stair-piece count, 1 the egg count
    Elements VoLang;                                 // the two steering-wheel controls
    Element MiniMap3;                                // the maze mini-map
    std::vector<lk::Ref<lk::ui::Image>> SpriteBots;  // its creature markers
    std::string KagaruRunUi;                         // the sprite of a running creature

    // ---- elements: screens and overlays ----
    Element Intro, TutorialStart;
    Elements tutorial1;  // 1 the first-interaction tutorial
    Element UiPauseGame, GameOverUi, Btn_MainMenuOver, GameFinishUi;
    Element UiConvertMap;                    // the black transition overlay
    lk::Ref<lk::ui::Image> UiConvertMapImg;  // its picture, whose alpha is tweened
    Element TimeSupUi;
    lk::Ref<lk::ui::Text> TimeSupTxt;
    Element WarringUi, EffectBlood, ChimQuy, UiWheelLucky;
    Element PopUpRate;
    Elements StarRates;  // five stars
    Element Btn_MaybeLate, Btn_Close;
    lk::Ref<Notifications> notifi;

    // ---- state ----
    bool popup26 = true;              // SetCanGat may offer pop-up 26
    bool CheckFirstBangDien = false;  // the exit button has been shown once in this load
    std::shared_ptr<lk::AsyncOperation> asyncLoad;  // the held reload of the game scene

    void Awake() override;
    void Start() override;  // the start-of-scene decision

    // Switches an element on or off; an element the scene left unset is skipped.
    static void Show(const Element& element, bool shown);
    static ProccessPlayer* ScenePlayer();  // the game controller's player, if any

    // ---- HudPanels: buttons and modes ----
    void DisPlayBtn_interact() { panels_.DisPlayBtn_interact(); }
    void Hide_BtnInteract() { panels_.Hide_BtnInteract(); }
    void DisPlayBtn_DroneMove(bool status) { panels_.DisPlayBtn_DroneMove(status); }
    void Btn_Drone(bool status) { panels_.Btn_Drone(status); }
    void SetBtnDrone(bool status) { panels_.SetBtnDrone(status); }
    void CheckControllerDrone(bool status) { panels_.CheckControllerDrone(status); }
    void SetDrone(bool status) { panels_.SetDrone(status); }
    void SetDrone(float time, bool status) { panels_.SetDrone(time, status); }  // after `time` s
    void Player(bool status) { panels_.Player(status); }
    void SetHander(bool status) { panels_.SetHander(status); }
    void SetUiPause(bool status) { panels_.SetUiPause(status); }
    void SetOff(bool status) { panels_.SetUiPause(status); }
    void SetDayDienMap1(bool status) { panels_.SetDayDienMap1(status); }
    void SetLucKyWheel(bool status) { panels_.SetLucKyWheel(status); }
    void Speed(bool status) { panels_.Speed(status); }
    void SetSpeedUi(bool status) { panels_.SetSpeedUi(status); }
    void Set_Btn_x2Speed(bool status) { panels_.Set_Btn_x2Speed(status); }
    void SetPauseGame(bool status) { panels_.SetPauseGame(status); }
    void SetVoLang(bool status) { panels_.SetVoLang(status); }
    void SetExit(bool status) { panels_.SetExit(status); }
    void SetUi() { panels_.SetUi(); }

    // ---- HudPanels: missions, counters and icons ----
    void SetUiMission(int id) { panels_.SetUiMission(id); }
    void SetUiMission(bool status) { panels_.SetMissionTitle(status); }
    void SetUiMissionContent(bool status) { panels_.SetMissionTitle(status); }
    void SetIconMission(int id) { panels_.SetIconMission(id); }
    void SetUiMissionData(bool status) { panels_.SetUiMissionData(status); }
    int DisPlayCard() const { return panels_.DisPlayCard(); }
    void DisPlayerData() { panels_.DisPlayerData(); }
    void SetThangUi(int i) { panels_.SetThangUi(i); }
    void SetBua(bool status) { panels_.SetBua(status); }
    void SetBua() { panels_.SetBua(); }
    void SetIconUi(int id, const std::string& txt, int idText) {
        panels_.SetIconUi(id, txt, idText);
    }
    void SetIconUi(int id) { panels_.HideIcon(id); }
    void SetDattrung() { panels_.SetDattrung(); }
    void SetPoinSave2() { panels_.SetPoinSave2(); }
    void SetMiniMap3(bool status) { panels_.SetMiniMap3(status); }
    void SetHandle(int id, bool status) { panels_.SetHandle(id, status); }
    void SetSprite() { panels_.SetSprite(); }
    void SetActiveTime(bool status) { panels_.SetActiveTime(status); }

    // ---- HudPanels: intro, tutorials and mission starts ----
    // A stored checkpoint fades in from black, else the tap-to-start screen.
    void SetStart(bool IsCheck) { panels_.SetStart(IsCheck); }
    void SetTutorialStart(bool /*status*/) { panels_.ShowIntro(); }
    bool GetTutorial() const { return panels_.GetTutorial(); }
    void StartMissionGame() { panels_.StartMissionGame(); }
    void SetStartGame() { panels_.SetStartGame(); }
    void SetPlayerPoint4() { panels_.SetPlayerPoint4(); }
    void SetVoLang() {
        popUps_.SetPopUp(6, "X2Speed");
        SetNotifiCation(4);
    }
    // The first-interaction tutorial: panel 1, player stopped, its view.
    void Settutorial() { panels_.OpenFirstTutorial(); }
    lk::Sequence Settutorial(bool status, int index, float time) {
        return panels_.Settutorial(status, index, time);
    }

    // ---- RewardPopUps ----
    void SetPopUp(int idSprite, const std::string& giftId) { popUps_.SetPopUp(idSprite, giftId); }
    void SetCanGat() { popUps_.SetCanGat(); }  // pop-up 26, at most once per 20 s of game time
    void SetNotifiCation(int id) {
        if (Notifications* n = notifi.get()) n->SetNotifiCation(id);
    }

    // ---- MapTransition ----
    void SetConverMap(float time, float color, int index) {
        StartSequence(transition_.StartConverMap(time, color, index));
    }
    // The black transition: `Color` is the overlay's target alpha (0 fades in from black, 1 out
    // to black); at the end `index` 1 lets the held reload of the game scene take over, 2 shows
    // the finish, anything else only hides the overlay.
    lk::Sequence StartConverMap(float time, float Color, int index) {
        return transition_.StartConverMap(time, Color, index);
    }
    void LoadScene(int scene) { transition_.LoadScene(scene); }

    // ---- GameOverFlow ----
    void SetConverOver() { gameOver_.SetConverOver(); }  // fade to black, then game over
    void StartOver(float time) { StartSequence(gameOver_.SetOver(time)); }
    lk::Sequence SetOver(float time) { return gameOver_.SetOver(time); }
    void SetAcGameOver(bool status) { gameOver_.SetAcGameOver(status); }
    lk::Sequence SetFinish(float time) { return gameOver_.SetFinish(time); }
    void SetEffectBlood() { gameOver_.SetEffectBlood(); }
    void SetWarringOver() { gameOver_.SetWarringOver(); }
    lk::Sequence ChimQuyAttack() { return gameOver_.ChimQuyAttack(); }  // the demon-bird death

    // ---- GamePause ----
    void SetPause(int status) { GamePause::SetPause(status); }
    lk::Sequence PauseGame() { return GamePause::PauseGame(); }  // time scale 0 after 0.3 s
    // Time scale id, after 0 s for 1 and 0.6 s otherwise.
    lk::Sequence PauseGame(int id) { return GamePause::PauseGame(id); }

    void DisPlayerdataMap1() {}  // bound by scenes; has nothing to do

    // ---- RatingPrompt ----
    void SetRatePopUpStart() { rating_.SetRatePopUpStart(); }
    void SetPopUpRate(bool status) { rating_.SetPopUpRate(status); }
    void SetRate(int id) { rating_.SetRate(id); }

private:
    HudPanels panels_{*this};
    MapTransition transition_{*this};
    RewardPopUps popUps_{*this};
    GameOverFlow gameOver_{*this, transition_};
    RatingPrompt rating_{*this};
};
