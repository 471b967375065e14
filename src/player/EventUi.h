#pragma once
// The interaction handler of the game scene: remembers the item the view probe selected, and on
// the interact button (or the drone-move button) runs the handler of the item's kind from a
// table keyed by IdItem. It also runs the first-interaction tutorial, the drone/player switch,
// the wire panel's exit button and a few timed operations map scripts call.
//
// Reached through `instance`, published when it wakes (the most recent instance wins).
//
// The core (selection, table, tutorial, buttons) is in EventUi.cpp; the handlers, one per item
// kind, and the mode switches are in EventUiHandlers.cpp.
#include <map>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/render/NightVision.h"
#include "platform/scene/Component.h"
#include "player/Items.h"
#include "player/ProccessRayCast.h"
#include "player/SetCamControl.h"
#include "player/drone/DroneMovement.h"

class AudioManagers;

class EventUi : public lk::Component {
public:
    static inline lk::Ref<EventUi> instance;

    // ---- selection and dispatch ----
    lk::Ref<Items> item;  // the selected item; stays set after a press until the selection ends
    int idItem = -1;      // its kind; -1 when nothing is selected or after a press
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

    // ---- handlers, by item kind ----
    void GetCard();          // 0 Card
    void GetController();    // 1 Controller
    void GetPin();           // 2 pin
    void OpenDoorDrone();    // 3 NutBamDrone
    void BangDien();         // 6 BangDien
    void GetEgg();           // 7 Egg
    void VoLang();           // 8 VoLang
    void OpenDoor();         // 9 NutBam
    void DapThang();         // 10 NapThang
    void GetManhThang();     // 11 ThangGay
    void GetBua();           // 12 Bua
    void SetVoLang();        // 13 VoLangSet
    void GetVoLang();        // 14 VoLangGet
    void SetStone();         // 15 Stone
    void SetMoveElevator();  // 16 NutElevator
    void SetMoveCapTreo();   // 17 DayCap
    void DatTrung();         // 18 DatTrung
    void CanGatMoMap();      // 19 CanGat
    void LightOfMap();       // 20 DenLap
    void place_lights();     // 21 Place_lights
    void Switch();           // 22 Switch
    void CallBack();         // 23 CallCap
    void Conveyor();         // 24 BangChuyen
    void GetBasket();        // 25 Basket
    void DatBasket();        // 26 DatBasket

    // ---- buttons and timed operations ----
    void Drone();  // the drone/player button
    void SetDrone();
    void SetPlayer();
    void SetPlayerActive(bool status, float time);  // after `time` s: night vision and probe
    void Btn_Exit();                                // the wire panel's exit button
    void SetStatusConveyor(bool status, float time);
    void SetBangChuyen(bool status, float time);  // after `time` s: the probe's conveyor mode
    void startPopUp(int id, std::string gift, float time);

    // The handler table: every item kind but the wire end (4) and joint (5), 25 entries.
    static const std::vector<std::pair<::IdItem, Handler>>& HandlerTable();

private:
    void RunHandler(int kind);
    // Common steps of the handlers on the selected item.
    void HideItem();
    void RetireItem();
    void MoveOutOfProbe();
    void PopUp(int id, const std::string& reward);
    std::string ItemReward() const;                  // the reward the item's pop-up offers
    void PlaySfx(lk::ClipRef AudioManagers::*clip);  // a clip of the audio manager, volume 1
    // A handler whose mechanism is not part of the game yet: logged, nothing else happens.
    void NotInGameYet(const char* handler, const char* needs);
};

// The number an object's name ends with (pins, lift buttons): its last character as a decimal
// digit, or -1 when it is not one.
int NumberInName(const std::string& name);
