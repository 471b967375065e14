#pragma once
// The root component of mini-level 1 (the dark slope), registered at checkpoint 8. The wall
// switch lights the slope and starts a stream of obstacles dropped at random places inside the
// drop volume, until the light at the top is taken.
#include <vector>

#include "platform/anim/Animator.h"
#include "platform/render/MeshRenderer.h"
#include "platform/runtime/Sequence.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

class Map2Mini1 : public lk::Component {
public:
    lk::Ref<lk::MeshRenderer> Rend;                  // its world bounds: the drop volume
    std::vector<lk::Ref<lk::GameObject>> Obstacles;  // the pool, used in turn
    int id = 0;                                      // the next obstacle of the pool
    std::vector<lk::Ref<lk::GameObject>> Cams;       // camera slots 2 and up
    std::vector<lk::Ref<lk::GameObject>> lights;     // switched on one by one
    lk::Ref<lk::GameObject> Obstacle;                // the blocker the light's taking removes
    lk::Ref<lk::Transform> glass;                    // moved aside when the lights come on
    lk::Ref<lk::Animator> Door;                      // the entrance door, "status" 1 open
    float timeIntan = 1.f;  // seconds between obstacles; a story point lowers it to 0.7
    bool isWin = false;     // the light is taken: the stream stops

    void SetGameMap1();     // registration: the cameras to the game controller, the door opens
    void StartTurnLight();  // the wall switch: lights, obstacle stream, glass
    void MoveGlass();
    void SetWin();

private:
    lk::Sequence TurnLights();
    lk::Sequence DropObstacles();
    void DropNext();
};
