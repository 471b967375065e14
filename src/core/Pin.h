#pragma once
// A battery pin of map 1: marks whether the player has taken it (the drone needs both).
#include "platform/scene/Component.h"

class Pin : public lk::Component {
public:
    bool CheckPin = false;
};
