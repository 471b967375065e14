#pragma once
// The root component of map 2's hub template: the hub's scene references and its story steps.
// Registered with MapController when a hub checkpoint (3 to 7) loads. What a player achieved in
// the hub (lamps lit, lights taken, a light carried) lives in DataController; the hub is rebuilt
// from it on every load.
#include <vector>

#include "platform/render/Materials.h"
#include "platform/runtime/Sequence.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

class CallCap;
class ChimConTroller;
class ControllerElevator;
class LightMap;

class Map2 : public lk::Component {
public:
    lk::Ref<::ControllerElevator> Elevator;       // the two-stop lift
    std::vector<lk::Ref<lk::Transform>> targets;  // 0: where the cable-car ride ends,
                                                  // 1: what the camera turns to on arrival,
                                                  // 2: where VelmoBird resumes (SetSave)
    lk::Ref<lk::GameObject> truotCams;            // the cable car's riding camera
    // By slot: 0 on at unlock; 1 the panel unlocked (materials, tag "item"); 2 cable-car boarding;
    // 3 inert once back in the hub; 4 off at unlock; 5 on while the car is at its far end.
    std::vector<lk::Ref<lk::GameObject>> ObjectSets;
    lk::Ref<::ChimConTroller> ChimConTroller;          // the bird that walks off the arrival lift
    std::vector<lk::Ref<lk::GameObject>> Cameras;      // camera slots 2 and up
    lk::Ref<::ControllerElevator> ControllerElevator;  // the arrival lift
    std::vector<lk::MaterialRef> materialLock;         // the unlocked look of ObjectSets[1]
    std::vector<lk::Ref<lk::GameObject>> Rooms;        // room entrance i holds light i
    std::vector<lk::Ref<LightMap>> LightMaps;          // lamp i
    lk::Ref<::ChimConTroller> VelmoBird;               // the bird restored on a return to the hub
    bool IsMoveCap = false;  // the cable car is away from its boarding end
    lk::Ref<CallCap> cap;    // the cable car

    void SetGameMap1();  // registration: the cameras to the game controller, lit lamps relit
    void SetLightDone(const std::vector<int>& LightDone);
    void StartMap2Point3();  // checkpoint 3: the arrival ride
    void SetUnLockMap2();    // the eggs are on their stand
    void RunMap2();          // back in the hub from a mini-level (checkpoints 4 to 7)
    void SetDataRoom(const std::vector<int>& RoomDone);
    void StartTruotCam(float time);  // the cable-car ride, boarding first
    void MoveAgain();                // the call button: the car back, if away
    void SetContinueMove();          // the car is home: boarding again
    void SetMoveCap();
    void SetObject(int id, bool status);

private:
    lk::GameObject* ObjectSet(int id) const;  // null (logged) outside ObjectSets
    lk::Sequence TruotCamSteps(float time);
};

// A lamp of the hub (an item of kind Place_lights carrying its number IdLightDone).
class LightMap : public lk::Component {
public:
    lk::Ref<lk::GameObject> light_bulb;  // the lit bulb
    lk::Ref<lk::GameObject> Tutorial;    // a hint shown until the lamp is lit, or none

    void TurnLight();
};

// Shows one of its variants, chosen at random when enabled; an obstacle's box hides it.
class RanDomItems : public lk::Component {
public:
    std::vector<lk::Ref<lk::GameObject>> Items;

    void OnEnable() override;
    void OnTriggerEnter(lk::Collider& other) override;
};
