#pragma once
// The game scene's central component: the camera rig (virtual-camera slots switched by index and
// the blender's blend time), the player and drone modes with the unlocking of the drone, the key
// cards and battery pins the player holds, the story-voice channel, and a few utility operations
// for the checkpoint loader and the map scripts.
//
// Camera slots: 0 the player's first-person camera, 1 the drone camera, 2 and up the current
// map's cameras in the order of the map's list (map 1: 2 wire panel, 3 and 5 drone unlock,
// 4 steering wheel, 6 and 7 wiring done, 8 eggs, 9 demon bird, 10 stair repair, 11 first
// tutorial; mini-level 1 and 4: 2 the intro or conveyor view). A slot is on while its object is
// active; the slot switched on last is the live view.
//
// Every step of a camera sequence is an independent delayed action on this component (scaled
// time), so overlapping sequences are allowed and the last switch wins.
//
// Sections: camera steps · named camera sequences · modes and items · voice channel · utilities
#include <functional>
#include <vector>

#include "core/Pin.h"
#include "interface/Minimap.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/CameraBlender.h"
#include "platform/render/Light.h"
#include "platform/render/VirtualCamera.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "player/PlayerMovement.h"
#include "player/ProccessPlayer.h"
#include "player/ProccessRayCast.h"
#include "player/SetCamControl.h"
#include "player/drone/DroneMovement.h"

class WheelLucky;

class GameController : public lk::Component {
public:
    static inline lk::Ref<GameController> ins;

    bool CheckDieuKhien = false;  // the drone controller has been taken
    bool CheckPlayer = true;      // the player (not the drone) is being controlled
    bool CheckDrone = false;      // the drone is unlocked

    lk::Ref<::PlayerMovement> playerMovement;    // the player body
    lk::Ref<SetCamControl> setCam;               // the player's look controller
    lk::Ref<::ProccessPlayer> ProccessPlayer;    // the player's scripted control (its object)
    lk::Ref<::ProccessRayCast> ProccessRayCast;  // the player's view probe
    lk::Ref<lk::CameraBlender> CameraBlender;    // BlendCamera changes its default blend time
    lk::Ref<lk::VirtualCamera> VirtualCamera;  // the player's camera; SavePoint3 sets its far plane
    lk::Ref<DroneMovement> drone;
    std::vector<lk::Ref<lk::GameObject>> cameras;  // the camera slots
    std::vector<int> card;                         // key cards held, per card number
    std::vector<lk::Ref<Pin>> pins;                // the two battery pins (map 1 fills them)
    int Count = 0;                                 // wire contacts since the last reset
    lk::Ref<lk::Light> lightMain;
    lk::Ref<::WheelLucky> WheelLucky;  // the stair repair's timing bar
    lk::Ref<Minimap> miniMapPlayer;    // the player's marker on the maze minimap
    lk::Ref<lk::AudioSource> aus;      // the voice channel

    void Awake() override;
    void Start() override;  // starts the in-game music

    // ---- camera steps ----
    void SetCam(int id1, int id2);                   // slot id1 off, then slot id2 on, at once
    void ProccessCam(int id1, int id2, float time);  // SetCam(id1, id2) after `time` s
    void ProccessCam(int id1, float time);           // slot id1 off after `time` s
    void BlendCamera(float time, float flex);        // blend time = flex s, after `time` s
    void SetSnackCamera(int id);                     // shakes slot id's camera for 1 s

    // ---- named camera sequences ----
    void ChangeCamera(bool IsSet);  // the first-interaction tutorial view
    void SetMap1();                 // the drone-unlock show of map 1
    void SetShowEgg();
    void SetChimQuy();
    void SetNoiDay(bool status, int index);  // entering (true) or leaving the wire panel
    void RoVoLang(bool status);              // the steering-wheel view
    void SetDapThang(bool status);           // the stair-repair view
    void BangChuyen(bool status);            // the conveyor-game view
    void StartCamMini1();                    // mini-level 1's intro view, one frame after the call
    void truotCam();                         // the cable car's ride starts
    void SetFinishPathTruotCam();            // the ride is over: the player at Map2.targets[0]

    // ---- modes and items ----
    void SetPlayer();
    void SetDrone();
    void SetCard(int id);
    int GetCard() const;  // every card held, whatever its number
    void SetPin(int id);
    void SetPinAll();           // reward: both pins at once
    void CheckGetDrone();       // unlocks the drone once both pins and the controller are taken
    void SetControllerDrone();  // checkpoint restore: the drone unlocked without any show
    void SetCountday(int index);
    // The drone flies itself to `target`: placed 6 m above the player, there in 0.5 s.
    void SetDroneMove(lk::Ref<lk::Transform> target);

    // ---- voice channel ----
    // After `time` s plays `ac` at volume `volue` on the voice source, if sound effects are on
    // (the "Sound" setting, not "Music").
    void SetMusic(lk::ClipRef ac, float volue, float time);
    void SetPause(bool pause, float time);  // pauses (true) or resumes the voice after `time` s

    // ---- utilities ----
    void SetLight();  // the main light up to 0.9 over 1 s
    void SavePoint2();
    void SavePoint3(float agv, float far);  // the view heading agv degrees, far plane far m
    void SetPlayerMoveup(lk::Ref<lk::Transform> Target);  // teleports the player to Target
    // A map's registration: its cameras become slots 2 and up, in the map's order.
    void SetMapCameras(const std::vector<lk::Ref<lk::GameObject>>& mapCameras);
    void SetMiniMapPlayer(bool status);  // the player's minimap tracker on or off

private:
    lk::GameObject* Slot(int id) const;  // null (logged) for a slot outside the rig
    void SetSlot(int id, bool on);
    // Runs `step` after `time` s of scaled time; at once when `time` is 0.
    void After(float time, std::function<void()> step);
    lk::Sequence StartCamMini1Steps();
    lk::Transform* RideEnd() const;  // where the cable car's ride puts the player, if a hub
    // The player's scripted control, when the scene has a player.
    ::ProccessPlayer* Player() const { return ProccessPlayer.get(); }
    lk::Sequence PlayVoice(lk::ClipRef ac, float volue, float time);
    lk::Sequence PauseVoice(bool pause, float time);
};
