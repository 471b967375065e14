#pragma once
// The root component of mini-level 4 (the conveyor), registered at checkpoint 11.
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

class Map2Mini4 : public lk::Component {
public:
    std::vector<lk::Ref<lk::GameObject>> Cams;  // camera slots 2 and up

    void SetMapGame();  // registration: the cameras to the game controller
};
