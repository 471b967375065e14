#pragma once
// The root component of map 1's template: the map's scene references that the checkpoint loader
// and the story need. Registered with MapController when a map-1 checkpoint (0 to 2) loads; the
// story operations of the map (wiring, eggs, wheels, the chase) join it with the map itself.
#include <vector>

#include "core/Pin.h"
#include "creatures/ChimQuy.h"
#include "creatures/ProccessSheriff.h"
#include "levels/Btn_OpenDoor.h"
#include "platform/nav/WaypointPath.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

class Map1 : public lk::Component {
public:
    // Hidden in order by the checkpoint loader when it resumes past a point (SaveGame.SetActive).
    std::vector<lk::Ref<lk::GameObject>> SetGames;
    std::vector<lk::Ref<lk::GameObject>> Cameras;    // camera slots 2 and up
    std::vector<lk::Ref<Pin>> pins;                  // the two battery pins
    std::vector<lk::Ref<Btn_OpenDoor>> btnOpenDoor;  // 1 is already pressed at checkpoint 1
    lk::Ref<lk::Transform> targetFinishMap1;         // what the camera keeps looking at at the end
    lk::Ref<lk::GameObject> VoLang;                  // the steering-wheel stand
    std::vector<lk::Ref<ProccessSheriff>> Chims;     // the two pursuers (entries 0 and 1)
    // What the pursuers read: their paths (entries 0 to 5), where a pursuer restarts its path
    // from, the demon bird and the lift a pursuer boards.
    std::vector<lk::Ref<lk::WaypointPath>> paths;
    lk::Ref<lk::Transform> TargetStart;
    lk::Ref<::ChimQuy> ChimQuy;
    lk::Ref<lk::Transform> Elevator;
    lk::Ref<lk::Renderer> rend;  // the area its flying items jump about in (its bounds)

    // Registration: the resume list to the loader, the cameras and pins to the game controller.
    void SetGameMap1();
    // Checkpoint 2: the wheel station is retired.
    void SetSaveGame();
};
