#pragma once
// The player's view probe. Every frame a ray from the main camera through the centre of the
// picture looks for a tagged object within `distance` on layer "Default"; the first one met is
// selected and handed to its tag's action (an "item" goes to EventUi, which shows the interact
// button). The selection ends only when the ray meets nothing: looking from one item straight
// to another, or to an untagged wall, keeps the first.
//
// Two tap modes share the component: while `CheckNoiDay` (wire panel) or `conveyor` (conveyor
// game) is set, a tap casts a ray through the tapped point (6 m and 30 m) and hands what it hits
// to the action of its tag: a "Switch" is thrown; a "Day" wire is handed to map 1's wire drag
// (`dayDienMap1`).
#include <functional>
#include <string>
#include <unordered_map>

#include "platform/physics/Physics.h"
#include "platform/scene/Component.h"

class DayDienMap1;

class ProccessRayCast : public lk::Component {
public:
    static constexpr float kTapReach = 6.0f;
    static constexpr float kConveyorTapReach = 30.0f;

    bool IsRun = true;      // the centre probe runs every frame
    float distance = 6.0f;  // centre-probe reach, metres
    int layerMask = 0;      // computed on the first frame: layer "Default" only
    // Tag of the hit collider's object -> what selecting it does (built on the first frame).
    std::unordered_map<std::string, std::function<void(lk::Transform&)>> actions;
    bool checkRayCast = false;   // the last centre ray hit something
    bool CheckInteract = false;  // an object is selected
    lk::Ref<lk::Transform> selection;
    std::string tag;  // the selected object's tag
    // The last centre hit and the last tap hit (empty after a miss); their collider pointers
    // are valid only in the frame they were cast.
    lk::RaycastHit hit, hit2;
    bool CheckNoiDay = false;          // wire-connecting mode: taps pick wire pieces
    lk::Ref<DayDienMap1> dayDienMap1;  // map 1's wire drag, set by the map when it registers
    bool conveyor = false;             // conveyor mode: taps pick switches (property Conveyor)

    bool Conveyor() const { return conveyor; }
    void SetConveyor(bool value) { conveyor = value; }

    void Start() override;
    void Update() override;

    // Tag actions.
    void ProccessItems(lk::Transform& select);  // "item": EventUi selects it
    void DroneMove(lk::Transform& select);      // "DroneMove", "DroneOpen2": only in drone mode

private:
    void TapProbe();
    void CentreProbe();
    void EndSelection();
    bool SelectionGone() const;  // the selected object was taken, retagged or moved away
};
