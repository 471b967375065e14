#pragma once
// The root component of map 1's template: the map's scene references and the story operations
// other components call at fixed moments (the first card door, the wiring, the eggs, the wheels,
// the stair, the chase, the rewards). Registered with MapController when a map-1 checkpoint (0 to
// 2) loads. It has no per-frame logic of its own.
#include <vector>

#include "core/Pin.h"
#include "creatures/ChimCon.h"
#include "creatures/ChimQuy.h"
#include "creatures/ProccessSheriff.h"
#include "levels/Btn_OpenDoor.h"
#include "levels/OpenDoor.h"
#include "levels/Stair.h"
#include "platform/nav/WaypointPath.h"
#include "platform/render/MeshRenderer.h"
#include "platform/runtime/Sequence.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

class Map1 : public lk::Component {
public:
    // Hidden in order by the checkpoint loader when it resumes past a point (SaveGame.SetActive):
    // checkpoint 1 hides entries 0 to 2, checkpoint 2 entries 0 to 8.
    std::vector<lk::Ref<lk::GameObject>> SetGames;
    std::vector<lk::Ref<lk::GameObject>> Cameras;  // camera slots 2 and up
    std::vector<lk::Ref<Pin>> pins;                // the two battery pins
    std::vector<lk::Ref<Btn_OpenDoor>>
        btnOpenDoor;                              // 0 and 2 armed by the wiring, 1 by checkpoint 1
    std::vector<lk::Ref<::OpenDoor>> openDoor;    // 0 opens with the first card door
    lk::Ref<lk::Transform> targetFinishMap1;      // what the camera keeps looking at at the end
    lk::Ref<lk::GameObject> VoLang;               // the steering-wheel stand
    std::vector<lk::Ref<ProccessSheriff>> Chims;  // the two pursuers (entries 0 and 1)
    // What the pursuers read: their paths (entries 0 to 5), where a pursuer restarts its path
    // from, the demon bird and the lift a pursuer boards.
    std::vector<lk::Ref<lk::WaypointPath>> paths;
    lk::Ref<lk::Transform> TargetStart;
    lk::Ref<::ChimQuy> ChimQuy;
    lk::Ref<lk::Transform> Elevator;
    lk::Ref<::ChimCon> chimCon;          // the ground bird that follows the egg holder
    lk::Ref<lk::GameObject> SetPlayer2;  // on with the first egg
    std::vector<lk::Ref<lk::GameObject>> BoxRunGames;  // 0 on during the chase
    lk::Ref<lk::GameObject> QuyLook;                   // on 1 s after the finishing lift moves
    lk::Ref<lk::GameObject> DuskoFly;  // on when the player boards the finishing lift
    lk::Ref<lk::GameObject> BangDien;  // the power panel
    // The five wires in the order of the connect rewards, their stretchable children and the
    // connected pose of each (local rotation in degrees, local scale).
    std::vector<lk::Ref<lk::GameObject>> DayDiens;
    std::vector<lk::Ref<lk::Transform>> DayChils;
    std::vector<glm::vec3> RotationDay;
    std::vector<glm::vec3> ScaleDays;
    std::vector<lk::Ref<lk::Transform>> TargetSaves;  // the pursuers' places at checkpoint 2
    std::vector<lk::Ref<lk::GameObject>> Tutorials;   // 0 is the power-panel hint
    lk::Ref<lk::MeshRenderer> rend;                   // landing area of flying pick-ups
    lk::Ref<lk::GameObject> VoLangSet;                // on with the second mounted wheel
    std::vector<lk::Ref<lk::GameObject>> Stairs;      // the stair pieces lying in the map
    int CountVoLang = 0;
    std::vector<lk::Ref<lk::GameObject>> walls;  // 0 blocks the way until the stair is repaired
    lk::Ref<SetThang> setThang;
    std::vector<lk::Ref<lk::Transform>> DoorVolangs;  // the two doors the wheels slide
    lk::Ref<lk::Transform> VoLangRotation;

    // Registration: the resume list to the loader, the cameras and pins to the game controller.
    void SetGameMap1();
    // The first card door: its inner door opens and both pursuers set off.
    void SetChimMove();
    // The fifth wire: the two buttons the power feeds are armed.
    void SetBtnOpenMap1();
    // The first egg.
    void SetGetEgg();
    // The chase (story point 2): the bird into the barrel, the demon bird, the pursuers' new paths.
    lk::Sequence SetChimJump();
    void SetBoxRungGame(int index);
    // Leaving the panel early: the probe can find it again.
    void SetTagBangDien();
    // The connect rewards: wires 0 to id - 1 in their connected pose.
    void ConnectX2(int id);
    // Checkpoint 2: the pursuers where they stand then; the wheel station is retired.
    void SetSaveGame();
    void SetTutorial(int id);
    // The stair rewards: one piece, or every piece left.
    void ClaimX1();
    void ClaimAll();
    // A wheel mounted; the second switches the wheel station on.
    void SetVoLang();
    // What the wheel puzzle turns and slides.
    void SetVoLang(lk::Ref<lk::Transform>& wheel, std::vector<lk::Ref<lk::Transform>>& doors) const;
    void SetWall(int id);

private:
    bool ClaimOne();
};
