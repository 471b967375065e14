#pragma once
// The head-up display of the game scene: references to every HUD element and the show/hide
// operations the game calls at its story moments (interact and drone buttons, missions,
// tutorials, item counters, pause, game over, finish, the black map-change transition, the
// speed-boost display, the blood and warning overlays, the rating panel). It also opens the
// reward pop-ups, pausing the game behind them.
//
// "Show"/"hide" switch an element's scene object on/off. Element arrays are indexed by the
// game's fixed mission, icon, tutorial and carried-item numbers; an index outside the array the
// scene configured does nothing (logged).
//
// Timed sequences that other components may run on themselves are public and return
// lk::Sequence (StartConverMap, SetOver, SetFinish, ChimQuyAttack, the pause routines and the
// tutorial step); the rest start on this component.
//
// Sections: elements · state · buttons and modes · missions, counters and icons · story moments
//           · rating panel
#include <functional>
#include <memory>
#include <string>
#include <vector>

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

    // ---- state ----
    bool popup26 = true;              // SetCanGat may offer pop-up 26
    bool CheckFirstBangDien = false;  // the exit button has been shown once in this load
    std::shared_ptr<lk::AsyncOperation> asyncLoad;  // the held reload of the game scene

    void Awake() override;
    void Start() override;  // the start-of-scene decision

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
    void SetOff(bool status);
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
    void SetUiMission(bool status);
    void SetUiMissionContent(bool status);
    void SetIconMission(int id);
    void SetUiMissionData(bool status);
    int DisPlayCard() const;
    void DisPlayerData();
    void SetThangUi(int i);
    void SetBua(bool status);
    void SetBua();
    void SetIconUi(int id, const std::string& txt, int idText);
    void SetIconUi(int id);
    void SetDattrung();
    void SetPoinSave2();
    void SetMiniMap3(bool status);
    void SetHandle(int id, bool status);
    void SetSprite();
    void SetActiveTime(bool status);

    // ---- story moments ----
    void SetStart(bool IsCheck);
    void SetTutorialStart(bool status);
    bool GetTutorial() const;
    void StartMissionGame();
    void SetStartGame();
    void SetPlayerPoint4();
    void SetVoLang();
    void Settutorial();  // the first-interaction tutorial: panel 1, player stopped, its view
    lk::Sequence Settutorial(bool status, int index, float time);
    void SetPopUp(int idSprite, const std::string& giftId);
    void SetCanGat();  // pop-up 26, at most once per 20 s of game time
    void SetConverMap(float time, float color, int index);
    // The black transition: `Color` is the overlay's target alpha (0 fades in from black, 1 out
    // to black); at the end `index` 1 lets the held reload of the game scene take over, 2 shows
    // the finish, anything else only hides the overlay.
    lk::Sequence StartConverMap(float time, float Color, int index);
    void SetConverOver();  // fade to black, then game over
    void StartOver(float time);
    lk::Sequence SetOver(float time);
    void SetAcGameOver(bool status);
    lk::Sequence SetFinish(float time);
    void SetEffectBlood();
    void SetWarringOver();
    lk::Sequence ChimQuyAttack();  // the demon-bird death
    void LoadScene(int scene);
    void SetPause(int status);
    lk::Sequence PauseGame();        // time scale 0 after 0.3 s
    lk::Sequence PauseGame(int id);  // time scale id, after 0 s for 1 and 0.6 s otherwise
    void DisPlayerdataMap1() {}      // bound by scenes; has nothing to do

    // ---- rating panel ----
    void SetRatePopUpStart();
    void SetPopUpRate(bool status);
    void SetRate(int id);

private:
    static void Show(const Element& element, bool shown);
    // The entry `id` of an element array; null (logged) outside it.
    static lk::GameObject* At(const Elements& elements, int id, const char* what);
    static void ShowOnly(const Elements& elements, int id, const char* what);
    static ProccessPlayer* ScenePlayer();  // the game controller's player, if any
    static lk::ui::Text* TextAt(const std::vector<lk::Ref<lk::ui::Text>>& texts, int id);
    // Tweens the overlay's colour to black at `alpha` over `duration` s, then runs `done`.
    void FadeOverlay(float alpha, float duration, std::function<void()> done);
    lk::Sequence DroneButtonAfter(float time, bool status);
    lk::Sequence TimeSup();
};
