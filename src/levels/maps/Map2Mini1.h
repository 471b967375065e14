#pragma once
// The root component of mini-level 1 (the high slope), registered at checkpoint 8.
#include <vector>

#include "platform/anim/Animator.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

class Map2Mini1 : public lk::Component {
public:
    std::vector<lk::Ref<lk::GameObject>> Cams;  // camera slots 2 and up
    lk::Ref<lk::Animator> Door;                 // the entrance door, "status" 1 open
    float timeIntan = 1.f;                      // seconds between obstacles; story point 9 sets it

    void SetGameMap1();  // registration: the cameras to the game controller, the door opens
};
