#pragma once
// The interaction handler of the game scene: remembers the item the view probe selected, and on
// the interact button (or the drone-move button) runs the handler of the item's kind from a
// table keyed by IdItem. It also runs the first-interaction tutorial, the drone/player switch,
// the wire panel's exit button and a few timed operations map scripts call.
//
// Reached through `instance`, published when it wakes (the most recent instance wins).
//
// Files: EventUi.cpp the core (selection, the handler table, tutorial, buttons, the steps handlers
// share); EventUiPickUps.cpp the items taken into the player's hands; EventUiMechanisms.cpp the
// doors, panels, wheels and levers worked in place; EventUiMap2.cpp map 2's lift, cable car,
// lamps and conveyor game; EventUiModes.cpp the drone/player switch; EventUiPlayFlow.cpp the
// buttons that drive the course of play (pause, boost, revive, home, drone teleport, the reward
// pop-up's and the rating panel's buttons), paid by a rewarded ad or, in a marketing build, free. A new item kind is one entry
// in HandlerTable and one handler in the file of its concept.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "audiovisual/AudioManagers.h"
#include "levels/Btn_OpenDoor.h"
#include "platform/audio/AudioClip.h"
#include "platform/render/NightVision.h"
#include "platform/scene/Component.h"
#include "player/Items.h"
#include "player/PlayerMovement.h"
#include "player/ProccessRayCast.h"
#include "player/SetCamControl.h"
#include "player/drone/DroneMovement.h"

class Btn_OpenDoor;

class EventUi : public lk::Component {
public:
    static inline lk::Ref<EventUi> instance;

    // ---- selection and dispatch ----
    lk::Ref<Items> item;  // the selected item; stays set after a press until the selection ends
    int idItem = -1;      // its kind; -1 when nothing is selected or after a press
    lk::Ref<Btn_OpenDoor> openDoor;  // the selected door button, kept for a NutBam press
    using Handler = void (EventUi::*)();
    std::map<int, Handler> actions;  // item kind -> handler, built on the first frame
    int checkFirstGet = 0;           // 1 once the first-interaction tutorial is done
    bool CheckFirst = false;         // the first-interaction tutorial opened in this scene
    lk::Ref<::ProccessRayCast> ProccessRayCast;  // the player's view probe

    // ---- drone start points ----
    lk::Ref<lk::Transform> DronePl;           // the drone's root
    std::vector<lk::Ref<lk::Transform>> Pos;  // drone start points, 1-based by AddressPlayer
    int AddressPlayer = 0;
    bool CheckFirstTele = false;
    bool CheckFirstDrone = false;

    // ---- handler state and references ----
    bool FirstPin = false;              // a pin has been taken in this scene
    lk::Ref<lk::NightVision> camFiter;  // the night-vision filter on the camera (drone mode)
    lk::Ref<SetCamControl> setCamControlDrone;  // the drone's look controller
    lk::Ref<DroneMovement> drone;               // the drone's body, flown while in drone mode

    void Awake() override;
    void Start() override;

    // ---- core ----
    void SetItem(lk::Transform& select);
    bool SetTutorial();  // always true
    void ResetEventUi();
    void ClickInteract();
    void ClickMoveDrone();
    void SetDroneStart();

    // ---- pick-ups (EventUiPickUps.cpp), by item kind ----
    void GetCard();        // 0 Card
    void GetController();  // 1 Controller
    void GetPin();         // 2 pin
    void GetEgg();         // 7 Egg
    void GetManhThang();   // 11 ThangGay
    void GetBua();         // 12 Bua
    void GetVoLang();      // 14 VoLangGet

    // ---- mechanisms (EventUiMechanisms.cpp) ----
    void OpenDoorDrone();  // 3 NutBamDrone
    void BangDien();       // 6 BangDien
    void VoLang();         // 8 VoLang
    void OpenDoor();       // 9 NutBam
    void DapThang();       // 10 NapThang
    void SetVoLang();      // 13 VoLangSet
    void SetStone();       // 15 Stone
    void CanGatMoMap();    // 19 CanGat
    void Switch();         // 22 Switch
    void Btn_Exit();       // the wire panel's exit button

    // ---- map 2 (EventUiMap2.cpp) ----
    void SetMoveElevator();  // 16 NutElevator
    void SetMoveCapTreo();   // 17 DayCap
    void DatTrung();         // 18 DatTrung
    void LightOfMap();       // 20 DenLap
    void place_lights();     // 21 Place_lights
    void CallBack();         // 23 CallCap
    void Conveyor();         // 24 BangChuyen
    void GetBasket();        // 25 Basket
    void DatBasket();        // 26 DatBasket
    void SetStatusConveyor(bool status, float time);
    void SetBangChuyen(bool status, float time);  // after `time` s: the probe's conveyor mode

    // ---- drone and player (EventUiModes.cpp) ----
    void Drone();  // the drone/player button
    void SetDrone();
    void SetPlayer();
    void SetPlayerActive(bool status, float time);  // after `time` s: night vision and probe

    // ---- play flow (EventUiPlayFlow.cpp) ----
    bool CheckShow = true;  // closing a reward pop-up may show an interstitial
    int rate = 0;           // the star count last chosen in the rating panel
    lk::Ref<::PlayerMovement> PlayerMovement;  // whose speed the boost doubles
    void Pause();
    void Btn_Continue();
    void ContinueGame();
    void SetPause(int status);
    lk::Sequence PauseGame(bool check);  // time scale 0 after 0.6 s
    void X2_Speed();
    void Get_X2_Speed();
    lk::Sequence ResetSpeed();  // the boost's end after 15 s
    void Revive();
    void SetLoadScene();
    void Btn_Home();
    void Btn_Tele();
    void WatchAdsPopUp();
    void ClosedPopup();
    lk::Sequence CheckShowInter();
    void Rate(int rate);
    void Btn_MaybeLate();
    void Btn_Close();

    // ---- timed operations ----
    void startPopUp(int id, std::string gift, float time);

    // The handler table: every item kind but the wire end (4) and joint (5), 25 entries.
    static const std::vector<std::pair<::IdItem, Handler>>& HandlerTable();

private:
    void RunHandler(int kind);
    // Steps the handlers share, on the selected item.
    void HideItem();
    void RetireItem();
    void MoveOutOfProbe();
    void PopUp(int id, const std::string& reward);
    std::string ItemReward() const;                  // the reward the item's pop-up offers
    void PlaySfx(lk::ClipRef AudioManagers::*clip);  // a clip of the audio manager, volume 1

    // What every pick-up ends with, in this order: the item hidden, its sound, its reward
    // pop-up, its pick-up event.
    struct PickUp {
        lk::ClipRef AudioManagers::*sound = &AudioManagers::PickItem;  // null: none
        int popUp = -1;                                                // -1: none
        std::string reward = "X2Speed";
        const char* event = nullptr;  // the pick-up event's item name; null: none
    };
    void TakeItem(const PickUp& pickUp);

    void GrantSpeed();
    // Pays for a reward: at once in a marketing build, else through a rewarded ad whose success
    // runs it (a failed or cancelled ad changes nothing). `granted` learns whether an ad paid;
    // every granted reward advances the rating pacing.
    void PayReward(std::function<void(bool byAd)> granted);
    lk::SequenceId pausing_ = 0;  // the pending stop of Pause
};
// The number an object's name ends with (pins, lift buttons): its last character as a decimal
// digit, or -1 when it is not one.
int NumberInName(const std::string& name);
